/*
 * Keeps a hint shaking by replaying its clip from the clip's own end event. ShakeTip records
 * whether the shake is wanted and starts a clip only when none is running; ShakeEnding reads that
 * flag to go on or stop.
 */
#include "game/ui/ShakeTipItem.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/flow/AccessMgr.h"

void ShakeTipItem::Awake() {
    animation = GetComponent<eng::Animation>();
    if (!animation) {
        eng::Log::Error("提示动画缺失: " + GameObject().Name());
        return;
    }
    listened_ = animation;
    listener_ = animation->onEvent.AddListener([this](const std::string&, const std::string& event) {
        if (event == kEndEvent) ShakeEnding();
    });
}

void ShakeTipItem::OnDestroy() {
    if (eng::Animation* a = listened_.Get()) a->onEvent.RemoveListener(listener_);
    listened_.Reset();
}

void ShakeTipItem::ShakeTip(bool state) {
    // Reduced motion: the hint stays still.
    if (AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION)) state = false;
    shaking = state;
    // A running shake is not cut short: after ShakeTip(false) it plays on to its end event, where
    // ShakeEnding finds shaking false.
    if (!animation || !GameObject().ActiveInHierarchy() || animation->IsPlaying()) return;
    animation->Play(state ? showAni : defaultAni);
}

void ShakeTipItem::ShakeEnding() {
    if (!shaking || !animation) return;
    animation->Stop(showAni);
    animation->Play(showAni);
}
