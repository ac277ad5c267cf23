#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace eng {

// Draws anti-aliased shapes into a texture on the CPU, for art made in code at start-up (tile faces,
// icons, panels). Coordinates are pixels with the origin at the top-left, y down. Colours blend over
// what is there. Call Texture::MarkChanged when done.
class Painter {
public:
    explicit Painter(Texture& target) : t_(target) {}

    void Clear(const Color& c);
    void FillRect(const Vec2& min, const Vec2& max, const Color& c);
    void FillRoundRect(const Vec2& min, const Vec2& max, float radius, const Color& c);
    void StrokeRoundRect(const Vec2& min, const Vec2& max, float radius, float width, const Color& c);
    void FillCircle(const Vec2& centre, float radius, const Color& c);
    void StrokeCircle(const Vec2& centre, float radius, float width, const Color& c);
    void FillEllipse(const Vec2& centre, const Vec2& radii, float angleDegrees, const Color& c);
    // A thick segment with round caps.
    void Line(const Vec2& a, const Vec2& b, float width, const Color& c);
    // Any simple polygon (even-odd fill).
    void FillPolygon(const std::vector<Vec2>& points, const Color& c);
    // Vertical gradient over a rounded rectangle.
    void GradientRoundRect(const Vec2& min, const Vec2& max, float radius, const Color& top,
                           const Color& bottom);
    // Blends an 8-bit coverage bitmap (a glyph) tinted with c, top-left corner at `at`.
    void Mask(const uint8_t* coverage, int width, int height, int pitch, const Vec2& at, const Color& c);

    // The general form: fills where the signed distance (pixels, negative inside) is below 0, within
    // the bounding box, with a one-pixel soft edge. colourAt may vary the colour over the shape.
    void FillSdf(const Vec2& min, const Vec2& max, const std::function<float(const Vec2&)>& sdf,
                 const std::function<Color(const Vec2&)>& colourAt);

    Texture& Target() { return t_; }

private:
    void Blend(int x, int y, const Color& c, float coverage);

    Texture& t_;
};

}  // namespace eng
