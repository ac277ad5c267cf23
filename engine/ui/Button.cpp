/*
 * Turns pointer events into a pressed state, its visual feedback and onClick. The tint is
 * recomputed from the current state in Update, so changes of interactability show without any
 * notification, while the scale changes only on press and release. Both ways out of a press,
 * pointer up and disabling, go through Unpress.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Button::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // Starts at the button's own object and goes up to the root, so a blocking component on any of
    // them is enough.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& c : t->Owner().Components())
            if (!c->DestroyQueued() && c->BlocksInteraction()) return false;
    return true;
}

Graphic* Button::TargetGraphic() const {
    return target_ ? target_.Get() : GetComponent<Graphic>();
}

void Button::SetScaleTarget(Transform* t) {
    scaleTarget_ = t ? &t->Owner() : nullptr;
}

Transform& Button::ScaleTarget() const {
    return scaleTarget_ ? scaleTarget_->GetTransform() : GetTransform();
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::ApplyTint(float dt) {
    Graphic* g = TargetGraphic();
    if (!g || !Tints()) return;
    const Color to = StateColor();
    if (!(to == tintTo_)) {
        // Starts from the tint now shown, so a state change in mid-fade does not jump.
        tintFrom_ = g->Tint();
        tintTo_ = to;
        tintProgress_ = 0;
    }
    // With fadeDuration 0.1 and dt 0.025, progress becomes 0.25 and a channel going from 1 to 0.78
    // shows 0.945.
    tintProgress_ = dt < 0 || fadeDuration <= 0 ? 1.0f : std::min(1.0f, tintProgress_ + dt / fadeDuration);
    auto mix = [u = tintProgress_](float a, float b) { return a + (b - a) * u; };
    g->SetTint(
        {mix(tintFrom_.r, to.r), mix(tintFrom_.g, to.g), mix(tintFrom_.b, to.b), mix(tintFrom_.a, to.a)});
}

// Shown again, a button starts in its state's colour rather than fading from an old one.
void Button::OnEnable() {
    ApplyTint(-1);
}

void Button::Update() {
    ApplyTint(GetWorld().GetTime().UnscaledDeltaTime());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (Scales()) {
        Transform& t = ScaleTarget();
        restScale_ = t.LocalScale();
        t.SetLocalScale(restScale_ * pressedScale);
    }
}

void Button::Unpress() {
    // Without this test, disabling an unpressed button would overwrite its scale with an old
    // restScale_.
    if (!pressed_) return;
    pressed_ = false;
    if (Scales()) ScaleTarget().SetLocalScale(restScale_);
}

// Does not ask for interactability: a button switched off while held must still get its scale
// back.
void Button::OnPointerUp(const PointerEventData&) {
    Unpress();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    Unpress();
}

}  // namespace eng
