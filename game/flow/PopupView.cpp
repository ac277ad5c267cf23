/*
 * Plays a dialog's opening and closing as tweens of its body's scale and its backdrop's alpha.
 * Show and Hide first kill whatever still runs, then start new tweens and leave the caller's
 * callback and the release of the input blocker to the end of the scale tween. SetActive switches
 * the panel without tweens.
 */
#include "game/flow/PopupView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/AccessMgr.h"

namespace {
constexpr float kBackdropAlpha = 0.8f;
constexpr float kOpenFrom = 0.5f;
constexpr float kClosedScale = 0.35f;
// Reduced motion: a short grow from near full size, without the overshoot.
constexpr float kCalmFrom = 0.92f;
constexpr float kCalmShare = 0.4f;

bool Calm() {
    return AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION);
}
}  // namespace

// Without this, a Hide interrupted by a Show would go on shrinking the body against the new tween.
void PopupView::StopAnimations() {
    if (content) eng::Tweens::Kill(content->Owner());
    if (fade) eng::Tweens::Kill(*fade);
}

void PopupView::Show(bool combined, std::function<void()> callback) {
    StopAnimations();
    const bool calm = Calm();
    // Reduced motion cuts the default 0.35 s to 0.14 s (0.35 * 0.4).
    const float d = calm ? duration * kCalmShare : duration;
    if (content) content->SetLocalScale(eng::Vec3(calm ? kCalmFrom : kOpenFrom));
    GameObject().SetActive(true);
    if (mask) mask->SetActive(true);
    if (fade) {
        // A combined dialog keeps its own backdrop clear, since the shared one already dims the
        // screen.
        if (combined)
            fade->SetAlpha(0);
        else
            eng::Tweens::Fade(*fade, kBackdropAlpha, d).SetUpdate(true);
    }
    // The callback may destroy this panel, so the lambda holds a Ref and looks the panel up only
    // after the callback has run.
    eng::Ref<PopupView> self(this);
    auto opened = [self, callback = std::move(callback)] {
        if (callback) callback();
        if (PopupView* v = self.Get(); v && v->mask) v->mask->SetActive(false);
    };
    if (!content) {
        opened();
        return;
    }
    // Moved, not copied: a copy of the callback would allocate.
    eng::Tweens::Scale(*content, 1.0f, d)
        .SetEase(calm ? eng::Ease::OutQuad : eng::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete(std::move(opened));
}

void PopupView::Hide(bool combined, std::function<void()> callback) {
    StopAnimations();
    const bool calm = Calm();
    const float d = calm ? duration * kCalmShare : duration;
    if (mask) mask->SetActive(true);
    if (!combined && fade) eng::Tweens::Fade(*fade, 0, d).SetUpdate(true);
    eng::Ref<PopupView> self(this);
    auto closed = [self, callback = std::move(callback)] {
        if (callback) callback();
        PopupView* v = self.Get();
        if (!v) return;
        v->GameObject().SetActive(false);
        if (v->mask) v->mask->SetActive(false);
    };
    // With no body to scale, the panel goes off at once and the backdrop fade is not waited for.
    if (!content) {
        closed();
        return;
    }
    eng::Tweens::Scale(*content, calm ? kCalmFrom : kClosedScale, d)
        .SetEase(calm ? eng::Ease::InQuad : eng::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(closed));
}

void PopupView::SetActive(bool active) {
    StopAnimations();
    if (fade) fade->SetAlpha(0);
    GameObject().SetActive(active);
    if (mask) mask->SetActive(active);
}
