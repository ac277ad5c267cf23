#include "game/ui/ParticleItem.h"

#include "engine/core/SceneObject.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/SoundMgr.h"

void ParticleItem::OnEnable() {
    // Reduced motion: no burst; its sound still tells the moment.
    ShowPieces(!AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION));
    StopTask(effect_);
    effect_ = StartTask(Effect());
}

void ParticleItem::OnDisable() {
    StopTask(effect_);  // the pieces stay as they are
}

eng::Task ParticleItem::Effect() {
    timer_Sound = kSoundDelay;
    timer = delayTime - kSoundDelay;
    waitSecond = eng::WaitRealtime{kStep};
    // Single-precision countdowns: 0.5 takes 51 steps to pass zero, 1.5 another 151.
    while (timer_Sound > 0) {
        timer_Sound -= kStep;
        co_await waitSecond;
    }
    SoundMgr::PlayOneShot(Clips::LVUP);
    while (timer > 0) {
        timer -= kStep;
        co_await waitSecond;
    }
    ShowPieces(false);
}

void ParticleItem::ShowPieces(bool show) const {
    for (eng::SceneObject* fx : fxs)
        if (fx) fx->SetActive(show);
}
