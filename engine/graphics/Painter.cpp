/*
 * Rasterises shapes by measuring, at pixel centres, the signed distance to an outline. A shape
 * method gives FillSdf a bounding box, a distance function and a colour function; FillSdf turns
 * distance into coverage and Blend composites the result into the texture's bytes. Mask takes its
 * coverage from a bitmap instead, and Clear overwrites bytes without blending. Drawing order
 * matters, since later calls composite over earlier ones.
 */
#include "engine/graphics/Painter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Shrinks the box by r, measures the distance to that core, then subtracts r to round the corners.
// For a box from (0, 0) to (10, 10) with r = 2, the point (11, 5) gives q = (3, -3) and 3 - 2 = 1,
// one pixel outside; the centre gives -3 - 2 = -5.
float RoundRectSdf(const Vec2& p, const Vec2& min, const Vec2& max, float r) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t to the segment makes points past an end measure to that endpoint, which gives
    // Line its round caps. A zero-length segment takes t = 0 and so measures to a, without
    // dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

uint8_t ToByte(float v) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void Painter::Blend(int x, int y, const Color& c, float coverage) {
    // Mask does no clipping of its own and relies on this test when a bitmap hangs over the
    // texture's edge.
    if (x < 0 || y < 0 || x >= t_.Width() || y >= t_.Height()) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    uint8_t* px =
        &t_.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t_.Width()) + static_cast<size_t>(x)) * 4];
    const float da = px[3] / 255.0f;
    // Source-over with colours that are not premultiplied, hence the division by outA in mix. Over
    // an empty pixel (da = 0) the result is exactly the source colour, so soft edges pick up no
    // black; a = 0.5 over an opaque pixel averages the two and stays opaque.
    const float outA = a + da * (1 - a);
    const auto mix = [&](float src, uint8_t dst) {
        return outA > 0 ? (src * a + (dst / 255.0f) * da * (1 - a)) / outA : 0.0f;
    };
    px[0] = ToByte(mix(c.r, px[0]));
    px[1] = ToByte(mix(c.g, px[1]));
    px[2] = ToByte(mix(c.b, px[2]));
    px[3] = ToByte(outA);
}

void Painter::Clear(const Color& c) {
    auto& p = t_.Pixels();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        p[i] = ToByte(c.r);
        p[i + 1] = ToByte(c.g);
        p[i + 2] = ToByte(c.b);
        p[i + 3] = ToByte(c.a);
    }
}

void Painter::FillSdf(const Vec2& min, const Vec2& max, const std::function<float(const Vec2&)>& sdf,
                      const std::function<Color(const Vec2&)>& colourAt) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the outline. Clamping to the texture leaves the loops empty for a shape wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(t_.Width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(t_.Height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside. A
            // straight edge at x = 10 fills pixel 9 (centre 9.5) fully and leaves pixel 10 empty,
            // so whole-number edges stay sharp; an edge at 10.5 gives pixel 10 half coverage.
            const float coverage = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, colourAt(p), coverage);
        }
    }
}

void Painter::FillRect(const Vec2& min, const Vec2& max, const Color& c) {
    FillRoundRect(min, max, 0, c);
}

void Painter::FillRoundRect(const Vec2& min, const Vec2& max, float radius, const Color& c) {
    FillSdf(
        min, max, [&](const Vec2& p) { return RoundRectSdf(p, min, max, radius); },
        [&](const Vec2&) { return c; });
}

void Painter::StrokeRoundRect(const Vec2& min, const Vec2& max, float radius, float width, const Color& c) {
    // The stroke is centred on the outline: abs() folds inside and outside together and
    // subtracting h leaves a band, so width 4 covers 2 pixels each way. The box grows by h to hold
    // the outer half.
    const float h = width * 0.5f;
    FillSdf(
        min - Vec2(h), max + Vec2(h),
        [&](const Vec2& p) { return std::abs(RoundRectSdf(p, min, max, radius)) - h; },
        [&](const Vec2&) { return c; });
}

void Painter::FillCircle(const Vec2& centre, float radius, const Color& c) {
    FillSdf(
        centre - Vec2(radius), centre + Vec2(radius),
        [&](const Vec2& p) { return glm::length(p - centre) - radius; }, [&](const Vec2&) { return c; });
}

void Painter::StrokeCircle(const Vec2& centre, float radius, float width, const Color& c) {
    const float h = width * 0.5f;
    FillSdf(
        centre - Vec2(radius + h), centre + Vec2(radius + h),
        [&](const Vec2& p) { return std::abs(glm::length(p - centre) - radius) - h; },
        [&](const Vec2&) { return c; });
}

void Painter::FillEllipse(const Vec2& centre, const Vec2& radii, float angleDegrees, const Color& c) {
    const float a = angleDegrees * kDegToRad;
    const float cs = std::cos(a), sn = std::sin(a);
    // The larger radius bounds the ellipse at every angle, so the box needs no rotation.
    const float reach = std::max(radii.x, radii.y);
    FillSdf(
        centre - Vec2(reach), centre + Vec2(reach),
        [&](const Vec2& p) {
            const Vec2 d = p - centre;
            const Vec2 q(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
            // A first-order distance estimate: exact enough for soft edges at these sizes.
            const float k = glm::length(q / radii);
            // k is 1 on the outline, and k * (k - 1) / g divides k - 1 by the length of its
            // gradient to get pixels. With both radii 4 and a point 6 away, k = 1.5 and g = 0.375,
            // giving 2, the exact distance. At the centre g is 0, so the smaller radius stands in.
            const float g = glm::length(q / (radii * radii));
            return g > 0 ? (k * (k - 1)) / g : -std::min(radii.x, radii.y);
        },
        [&](const Vec2&) { return c; });
}

void Painter::Line(const Vec2& a, const Vec2& b, float width, const Color& c) {
    const float h = width * 0.5f;
    FillSdf(
        glm::min(a, b) - Vec2(h), glm::max(a, b) + Vec2(h),
        [&](const Vec2& p) { return SegmentDistance(p, a, b) - h; }, [&](const Vec2&) { return c; });
}

void Painter::FillPolygon(const std::vector<Vec2>& pts, const Color& c) {
    if (pts.size() < 3) return;
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    FillSdf(
        lo, hi,
        [&](const Vec2& p) {
            float d = 1e9f;
            bool inside = false;
            // j trails i and starts at the last point, so the outline closes itself and the first
            // point need not be repeated.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
                // Counts edges crossed by a ray towards +x. The strict comparison on both ends
                // counts a vertex shared by two edges consistently, and it also rejects horizontal
                // edges before the division by their zero height.
                const bool cross =
                    (pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x;
                if (cross) inside = !inside;
            }
            return inside ? -d : d;
        },
        [&](const Vec2&) { return c; });
}

void Painter::GradientRoundRect(const Vec2& min, const Vec2& max, float radius, const Color& top,
                                const Color& bottom) {
    // At least 1, so a box of no height cannot divide by zero.
    const float h = std::max(1.0f, max.y - min.y);
    FillSdf(
        min, max, [&](const Vec2& p) { return RoundRectSdf(p, min, max, radius); },
        [&](const Vec2& p) {
            // Soft-edge pixels can have centres just outside the box; the clamp keeps them at the
            // end colours.
            const float t = std::clamp((p.y - min.y) / h, 0.0f, 1.0f);
            return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                         top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        });
}

void Painter::Mask(const uint8_t* coverage, int width, int height, int pitch, const Vec2& at,
                   const Color& c) {
    // Rounding to whole pixels copies the bitmap's coverage one to one, without resampling.
    const int ox = static_cast<int>(std::lround(at.x));
    const int oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are pitch bytes apart, which may be more than width when they are padded.
            const uint8_t v =
                coverage[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)];
            if (v) Blend(ox + x, oy + y, c, v / 255.0f);
        }
}

}  // namespace eng
