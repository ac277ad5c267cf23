#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (or a plain colour when there is none) over the rectangle.
// Simple: the whole sprite, optionally fitted to its aspect ratio inside the rectangle (the pivot
// decides where the spare room goes). Sliced: nine-slice from Sprite::border, one sprite pixel to one
// canvas unit; borders wider than the rectangle shrink in proportion. Filled: a part of the sprite by
// FillAmount (0..1, clamped), horizontal or vertical from an edge, or radial about the centre.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) override;

private:
    struct Frame;
    Frame MakeFrame() const;
    void AddSimple(UIMesh& mesh, const Frame& f) const;
    void AddSliced(UIMesh& mesh, const Frame& f) const;
    void AddLinearFill(UIMesh& mesh, const Frame& f) const;
    void AddRadialFill(UIMesh& mesh, const Frame& f) const;

    SpritePtr sprite_;
    float fillAmount_ = 1;
};

}  // namespace eng
