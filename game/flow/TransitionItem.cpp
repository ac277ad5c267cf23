/*
 * Runs the curtain as one timed task: Show starts Play, which blocks input, closes, calls changed
 * under cover, then opens and calls completed. running_ counts the plays in progress.
 */
#include "game/flow/TransitionItem.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

void TransitionItem::Awake() {
    animator = GetComponent<eng::Animator>();
    mask = GetComponent<eng::Image>();
    if (mask) mask->SetEnabled(false);
}

void TransitionItem::OnDisable() {
    // Switching the curtain off stops its tasks.
    running_ = 0;
}

void TransitionItem::Show(std::function<void()> changed, std::function<void()> completed) {
    StartTask(Play(std::move(changed), std::move(completed)));
}

eng::Task TransitionItem::Play(std::function<void()> changed, std::function<void()> completed) {
    ++running_;
    if (mask) mask->SetEnabled(true);
    if (animator) animator->SetTrigger("Show");
    co_await eng::WaitSeconds{kCloseSeconds};
    if (changed) changed();
    co_await eng::WaitSeconds{kHoldSeconds};
    if (animator) animator->SetTrigger("Hide");
    opening.Invoke();
    co_await eng::WaitSeconds{kOpenSeconds};
    if (completed) completed();
    // With two plays overlapping, the first to finish takes the count from 2 to 1 and leaves input
    // blocked for the other.
    if (--running_ <= 0) {
        running_ = 0;
        if (mask) mask->SetEnabled(false);
    }
}
