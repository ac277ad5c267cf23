#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

// A pressable control. onClick runs when the pointer is released over the button that it was pressed
// on, while the button is interactable (its flag, it is enabled, and no CanvasGroup above says
// otherwise). It needs a raycast-target graphic on its object or below to be hit.
//
// Transitions: ColorTint sets the target graphic's tint (not its colour, so fades keep working) to
// the colour of the state, eased over fadeDuration of unscaled time; Scale multiplies the scale target
// (default: the button's own transform) by pressedScale while pressed and puts the scale back on
// release. Do not tween that transform's scale while the button is held.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

    Signal<> onClick;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    float pressedScale = 0.92f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // The graphic tinted by the transition; by default the first graphic on the button's object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    void SetScaleTarget(Transform* t);

    // Runs onClick as a press would, if interactable.
    void Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Color StateColor() const;
    bool Tints() const {
        return transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
    }
    bool Scales() const {
        return transition == Transition::Scale || transition == Transition::ColorTintAndScale;
    }
    Transform& ScaleTarget() const;
    // Moves the tint towards the state colour by dt of fadeDuration; dt < 0 jumps there.
    void ApplyTint(float dt);
    void Unpress();

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    Ref<SceneObject> scaleTarget_;
    Vec3 restScale_{1};
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintProgress_ = 1;
};

}  // namespace eng
