/*
 * Steps one tween through its delay, start, eased progress and completion. Advance does this work
 * and returns true when the tween can be removed; the setters, Pause and Kill just change the
 * state it reads. The start value is captured on the first step past the delay, so that a tween
 * begins from wherever its subject is by then.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace eng {

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    delayLeft_ = delay_;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::OnComplete(InlineFunction<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

void Tween::Kill() {
    killed_ = true;
}

void Tween::Restart() {
    if (killed_) return;
    // Puts the subject back at its start value. Before the first capture there is no start value
    // to go back to.
    if (started_) Apply(0.0f);
    delayLeft_ = delay_;
    elapsed_ = 0;
    complete_ = false;
    paused_ = false;
    // With a delay, the start value is captured again when the delay ends; without one, the first
    // capture is kept.
    started_ = delay_ <= 0 && started_;
}

// Tweens are reused, so a new field must be reset here too, or the next tween inherits it.
void Tween::Reset() {
    target_.Reset();
    targetRaw_ = nullptr;
    hasTarget_ = false;
    capture_ = nullptr;
    apply_ = nullptr;
    track_ = {};
    getFloat = nullptr;
    setFloat = nullptr;
    getVector = nullptr;
    setVector = nullptr;
    onComplete_ = nullptr;
    id_.clear();
    duration_ = delay_ = delayLeft_ = elapsed_ = 0;
    ease_ = Ease::OutQuad;
    unscaled_ = false;
    autoKill_ = true;
    started_ = paused_ = complete_ = killed_ = false;
    createdFrame_ = 0;
}

void Tween::Apply(float eased) {
    if (track_.apply)
        track_.apply(*this, eased);
    else if (apply_)
        apply_(eased);
}

bool Tween::Advance(float dt) {
    if (killed_) return true;
    if (hasTarget_ && !target_) return true;  // the target went: the tween goes silently
    if (paused_ || complete_) return false;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return false;
        // Time left over after the delay counts: delayLeft_ 0.04 with dt 0.1 gives -0.06, so
        // elapsed_ grows by 0.06.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (!started_) {
        started_ = true;
        if (track_.capture)
            track_.capture(*this);
        else if (capture_)
            capture_();
    }
    elapsed_ += dt;
    const float t = duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_);
    Apply(EaseValue(ease_, t));
    if (t < 1.0f) return false;
    complete_ = true;
    if (onComplete_) {
        // Moved out while it runs: the callback may kill, restart or give this very tween a new callback.
        InlineFunction<void()> fn = std::move(onComplete_);
        onComplete_ = nullptr;
        fn();
        if (!onComplete_) onComplete_ = std::move(fn);
    }
    // A Restart in the callback cleared complete_, so the tween stays.
    return killed_ || (complete_ && autoKill_);
}

}  // namespace eng
