#include "game/ui/BatterItem.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/platform/LocalizationManager.h"

void BatterItem::MakeTimer(const char* id, float seconds, void (BatterItem::*done)()) {
    // A timer from an earlier level would answer to the same name.
    eng::Tweens::Kill(id);
    eng::Ref<eng::Image> fill(batter_Fill);
    eng::Tweens::Manager()
        .Add(this, seconds, nullptr,
             [fill](float e) {
                 if (eng::Image* img = fill.Get()) img->SetFillAmount(1 - e);
             })
        .SetEase(eng::Ease::Linear)
        .SetId(id)
        .SetAutoKill(false)
        .OnComplete([this, done] { (this->*done)(); });  // the tween dies with this component
}

void BatterItem::Init() {
    freezing = false;
    batter_Count = 1;
    SetBatterState(false);
    MakeTimer(kBatterTimer, kBatterSeconds, &BatterItem::Lapse);
    MakeTimer(kFreezeTimer, kFreezeSeconds, &BatterItem::Thaw);
    eng::Tweens::Pause(kFreezeTimer);
}

void BatterItem::Reset() {
    freezing = false;
    batter_Count = 1;
    if (batter_Fill) batter_Fill->SetFillAmount(1);
    SetBarColor(color_Normal);
    eng::Tweens::Pause(kBatterTimer);
    eng::Tweens::Pause(kFreezeTimer);
}

void BatterItem::SetBatterState(bool freeze) {
    freezing = freeze;
    SetBarColor(freeze ? color_Disable : color_Normal);
    eng::Tweens::Pause(freeze ? kBatterTimer : kFreezeTimer);
    eng::Tweens::Restart(freeze ? kFreezeTimer : kBatterTimer);
}

void BatterItem::Battering() {
    SetScoreEff(batter_Count);
    batter_Count = std::clamp(batter_Count + 1, 1, kMaxCount);
    if (!freezing) eng::Tweens::Restart(kBatterTimer);
}

void BatterItem::SetScoreEff(int score) {
    DataMgr::SetGame_Scores(DataMgr::Game_Scores() + score);
    if (text_AddEff)
        text_AddEff->SetText(
            score == 1 ? "+1" : LocalizationManager::Text("hud.combo_plus", {std::to_string(score)}));
    if (ani_Scores) ani_Scores->Play();
}

void BatterItem::OnDestroy() {
    eng::Tweens::Kill(*this);
}

void BatterItem::SetBarColor(const eng::Color& c) const {
    if (batter_Fill) batter_Fill->SetColor(c);
}
