#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"

namespace eng {

class Canvas;
class RectTransform;

// Base of everything the canvas draws. Its object needs a RectTransform. Every frame the draw-list
// builder asks PopulateMesh for vertices in the rectangle's local space, lets the mesh effects on the
// object change them, multiplies each vertex colour by the tint and by the CanvasGroup alphas above,
// and projects them to the screen.
//
// A subclass can emit its own vertices by overriding PopulateMesh. raycastTarget makes the graphic
// catch the pointer (even when fully transparent); maskable lets a RectMask2D above clip it.
class Graphic : public Component {
public:
    bool raycastTarget = true;
    bool maskable = true;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // For Tweens::Fade.
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // A second colour multiplied over everything the graphic draws, effects included. Button
    // transitions use it so they do not fight tweens of the colour.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    // Null when the object has a plain Transform (the graphic then draws nothing and is not hit).
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Vertices in local space; the default is a quad over the rectangle in the graphic's colour.
    virtual void PopulateMesh(UIMesh& mesh);

protected:
    // The rectangle as a plain-colour quad with uvs 0..1 (v down, as sprites have them).
    void AddRectQuad(UIMesh& mesh, const TexturePtr& texture = nullptr) const;

    Color color_ = Color::White();

private:
    Color tint_ = Color::White();
};

}  // namespace eng
