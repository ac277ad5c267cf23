/*
 * Paints the interface's pictures in code and exposes them as sprites. The UiArt constructor fills
 * one 8 by 8 atlas: nine-slice pieces first, then an icon per cell in enum order, and the rays in
 * the last cell. Drawing goes through Pen, which maps unit coordinates onto a pixel square, so the
 * same picture can be painted at different sizes. Cell turns a cell number into a sprite and must
 * agree with the constructor on where cells lie. The gradient, loading pictures and application
 * icon get textures of their own.
 */
#include "game/scene/UiArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/Painter.h"

namespace {

using eng::Color;
using eng::Vec2;

constexpr int kAtlasSize = 1024;
constexpr int kGrid = 8;
constexpr float kStep = 128;
constexpr float kPad = 4;
// 1024 pixels over 8 columns gives cells of 128; a padding of 4 on each side leaves 120 to paint,
// which keeps neighbours apart when the atlas is filtered.
constexpr float kInner = kStep - 2 * kPad;
constexpr float kPi = 3.14159265f;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.22f, 0.16f, 0.12f, 1};
constexpr Color kGold{0.99f, 0.77f, 0.24f, 1};
constexpr Color kGoldDark{0.80f, 0.52f, 0.12f, 1};
constexpr Color kRed{0.91f, 0.28f, 0.26f, 1};
constexpr Color kRedDark{0.70f, 0.16f, 0.17f, 1};
constexpr Color kGreen{0.27f, 0.72f, 0.38f, 1};
constexpr Color kBlue{0.22f, 0.55f, 0.93f, 1};
constexpr Color kCyan{0.36f, 0.82f, 0.96f, 1};
constexpr Color kPurple{0.52f, 0.33f, 0.78f, 1};
constexpr Color kOrange{0.98f, 0.58f, 0.16f, 1};
constexpr Color kBrown{0.62f, 0.38f, 0.20f, 1};
constexpr Color kBrownDark{0.42f, 0.24f, 0.12f, 1};
constexpr Color kSlate{0.42f, 0.50f, 0.60f, 1};
constexpr Color kStone{0.58f, 0.60f, 0.63f, 1};
constexpr Color kSkin{1.0f, 0.86f, 0.70f, 1};
constexpr Color kJade{0.12f, 0.46f, 0.38f, 1};
constexpr Color kIvory{0.99f, 0.97f, 0.90f, 1};

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Blends the four channels, alpha included. t is not clamped, so callers keep it between 0 and 1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance in pixels to a rounded box: negative inside, zero on the edge, positive outside.
// For a box from 0 to 100 with radius 10, the centre gives -50 and the point (110, 50) gives 10.
float RoundBox(const Vec2& p, const Vec2& min, const Vec2& max, float r) {
    const Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    const Vec2 q = glm::abs(p - c) - h + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Draws in a square region with unit coordinates: (0, 0) its top-left corner, (1, 1) its bottom-right.
class Pen {
public:
    // Keeps a reference to the painter, which must outlive the pen.
    Pen(eng::Painter& p, Vec2 origin, float size) : p_(p), o_(origin), s_(size) {}

    // Unit to pixel: with origin (132, 4) and size 120, the point (0.5, 0.5) is pixel (192, 64).
    // Nothing clips to the square, so coordinates well outside 0 to 1 would run into the
    // neighbouring cell.
    Vec2 P(float u, float v) const { return o_ + Vec2(u, v) * s_; }
    Vec2 P(Vec2 uv) const { return o_ + uv * s_; }
    // Scales a length without the origin. Radii and stroke widths are fractions of the square's
    // side, so they grow with the picture.
    float S(float u) const { return u * s_; }
    eng::Painter& Raw() { return p_; }

    void Circle(float u, float v, float r, const Color& c) { p_.FillCircle(P(u, v), S(r), c); }
    void Ring(float u, float v, float r, float w, const Color& c) { p_.StrokeCircle(P(u, v), S(r), S(w), c); }
    void Box(float u0, float v0, float u1, float v1, float r, const Color& c) {
        p_.FillRoundRect(P(u0, v0), P(u1, v1), S(r), c);
    }
    void Gradient(float u0, float v0, float u1, float v1, float r, const Color& top, const Color& bottom) {
        p_.GradientRoundRect(P(u0, v0), P(u1, v1), S(r), top, bottom);
    }
    void Line(float u0, float v0, float u1, float v1, float w, const Color& c) {
        p_.Line(P(u0, v0), P(u1, v1), S(w), c);
    }
    void Ellipse(float u, float v, float ru, float rv, float angle, const Color& c) {
        p_.FillEllipse(P(u, v), {S(ru), S(rv)}, angle, c);
    }
    void Poly(std::initializer_list<Vec2> uv, const Color& c) {
        // Points are converted one by one and keep the order given, which must trace the outline.
        std::vector<Vec2> pts;
        for (const Vec2& q : uv) pts.push_back(P(q));
        p_.FillPolygon(pts, c);
    }
    // An arc of a circle from a0 to a1 degrees (0 = right, 90 = down on screen), as a round-capped stroke.
    void Arc(float u, float v, float r, float a0, float a1, float w, const Color& c) {
        // The angles may come in either order; the smaller becomes the start. The caps are the two
        // end points of the arc's centre line, and the box searched reaches half a stroke beyond
        // the radius.
        const Vec2 centre = P(u, v);
        const float rad = S(r), half = S(w) * 0.5f;
        const float lo = std::min(a0, a1) * kPi / 180, hi = std::max(a0, a1) * kPi / 180;
        const Vec2 capA = centre + rad * Vec2(std::cos(lo), std::sin(lo));
        const Vec2 capB = centre + rad * Vec2(std::cos(hi), std::sin(hi));
        p_.FillSdf(
            centre - Vec2(rad + half), centre + Vec2(rad + half),
            [=](const Vec2& q) {
                const Vec2 d = q - centre;
                // atan2 gives -180 to 180 degrees, so the angle is turned by whole circles until
                // it lies within one turn of the start. For an arc from -30 to 250, a point
                // straight up at -90 becomes 270, past the end and so in the gap.
                float a = std::atan2(d.y, d.x);
                while (a < lo) a += 2 * kPi;
                while (a > lo + 2 * kPi) a -= 2 * kPi;
                // Within the sweep the distance is to the circle itself. In the gap it is to the
                // nearer end point, which is what rounds the caps.
                if (a <= hi) return std::fabs(glm::length(d) - rad) - half;
                return std::min(glm::length(q - capA), glm::length(q - capB)) - half;
            },
            [&](const Vec2&) { return c; });
    }
    // A filled triangle pointing along `dir` (degrees) with its tip at (u, v).
    void Arrow(float u, float v, float dirDeg, float size, const Color& c) {
        // v grows downwards, so 90 degrees points down. Size is the length from tip to base, and
        // the base is 1.5 times as wide: tip (0.5, 0.7), direction 90 and size 0.16 put the base
        // at v = 0.54, from u = 0.38 to 0.62.
        const float a = dirDeg * kPi / 180;
        const Vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        const Vec2 tip(u, v);
        const Vec2 back = tip - d * size;
        Poly({tip, back + n * size * 0.75f, back - n * size * 0.75f}, c);
    }
    void Star(float u, float v, float rOut, float rIn, int points, float rotDeg, const Color& c) {
        // Outer and inner corners alternate, so five points need ten corners 36 degrees apart.
        // Taking 90 off the rotation makes the first point face straight up at rotation 0.
        std::vector<Vec2> pts;
        for (int i = 0; i < points * 2; ++i) {
            const float a =
                (rotDeg - 90) * kPi / 180 + static_cast<float>(i) * kPi / static_cast<float>(points);
            const float r = (i % 2 == 0) ? rOut : rIn;
            pts.push_back(P(u + r * std::cos(a), v + r * std::sin(a)));
        }
        p_.FillPolygon(pts, c);
    }

private:
    eng::Painter& p_;
    Vec2 o_;
    float s_;
};

// ---- nine-slice pieces ----

void PaintPanel(Pen& k) {
    // Three nested boxes make the frame: each covers the middle of the last and leaves a rim 0.03
    // wide.
    k.Box(0, 0, 1, 1, 0.25f, kGoldDark);
    k.Box(0.03f, 0.03f, 0.97f, 0.97f, 0.22f, Color{0.99f, 0.88f, 0.60f, 1});
    k.Gradient(0.06f, 0.06f, 0.94f, 0.94f, 0.2f, Color{1.0f, 0.985f, 0.95f, 1},
               Color{0.985f, 0.935f, 0.83f, 1});
}

void PaintShadow(eng::Painter& p, Vec2 o) {
    // The solid box is inset by 30 pixels and the blur reaches 26 beyond it, so the shadow has
    // faded out 4 pixels before the cell's edge.
    const Vec2 min = o + Vec2(30), max = o + Vec2(kInner - 30);
    constexpr float kBlur = 26;
    p.FillSdf(
        o, o + Vec2(kInner), [&](const Vec2& q) { return RoundBox(q, min, max, 18) - kBlur; },
        [&](const Vec2& q) {
            const float d = RoundBox(q, min, max, 18);
            // Runs from 1 at 26 pixels inside the edge to 0 at 26 outside and is then smoothed, so
            // the edge itself has an alpha of 0.5.
            const float t = std::clamp((kBlur - d) / (2 * kBlur), 0.0f, 1.0f);
            return Color{0, 0, 0, t * t * (3 - 2 * t)};
        });
}

void PaintButton(Pen& k) {
    // The darker box shows below the face, which stops at 0.9, as a lip. Only white and greys are
    // used, so multiplying by a colour tints the whole button.
    k.Box(0, 0.04f, 1, 1, 0.28f, Color{0.66f, 0.66f, 0.66f, 1});
    k.Gradient(0, 0, 1, 0.9f, 0.28f, kWhite, Color{0.86f, 0.86f, 0.86f, 1});
    k.Box(0.07f, 0.06f, 0.93f, 0.4f, 0.18f, WithAlpha(kWhite, 0.35f));
}

void PaintGlow(eng::Painter& p, Vec2 c, float r, float alpha) {
    p.FillSdf(
        c - Vec2(r), c + Vec2(r), [&](const Vec2& q) { return glm::length(q - c) - r; },
        [&](const Vec2& q) {
            // Falls off with the square of the distance left to the rim: full alpha at the centre,
            // a quarter of it halfway out and none at the rim, so no edge shows.
            const float t = std::clamp(1 - glm::length(q - c) / r, 0.0f, 1.0f);
            return Color{1, 1, 1, alpha * t * t};
        });
}

// Soft rays about the centre, brightest near it: the light behind a reward.
void PaintRays(eng::Painter& p, Vec2 o) {
    const Vec2 c = o + Vec2(kInner * 0.5f);
    const float r = kInner * 0.5f;
    constexpr int kRays = 12;
    p.FillSdf(
        o, o + Vec2(kInner), [&](const Vec2& q) { return glm::length(q - c) - r; },
        [&](const Vec2& q) {
            const Vec2 d = q - c;
            const float fall = std::clamp(1 - glm::length(d) / r, 0.0f, 1.0f);
            // Twelve is a whole number, so the wave meets itself where atan2 jumps from 180 to
            // -180 and no seam shows.
            const float ray = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * kRays);
            // Cubing narrows the rays, and the last factor fades them over the outer third.
            // Halfway out the alpha is 0.5 on a ray and 0.175 between two.
            const float a = fall * (0.35f + 0.65f * ray * ray * ray) * std::min(1.0f, fall * 3);
            return Color{1, 1, 1, a};
        });
}

// ---- icons ----

void Prop1(Pen& k) {
    // Later strokes cover earlier ones, here and in the icons below, so the order of calls decides
    // what lies on top.
    k.Line(0.2f, 0.82f, 0.62f, 0.4f, 0.13f, kPurple);
    k.Line(0.2f, 0.82f, 0.3f, 0.72f, 0.13f, kInk);
    k.Star(0.68f, 0.32f, 0.24f, 0.1f, 5, 10, kGold);
    k.Star(0.68f, 0.32f, 0.12f, 0.05f, 5, 10, Color{1, 0.95f, 0.7f, 1});
    k.Star(0.26f, 0.26f, 0.1f, 0.03f, 4, 0, kGold);
    k.Star(0.84f, 0.7f, 0.08f, 0.025f, 4, 0, kGold);
}

void Prop2(Pen& k) {
    k.Arc(0.5f, 0.5f, 0.3f, 200, 320, 0.11f, kBlue);
    k.Arrow(0.84f, 0.38f, 60, 0.17f, kBlue);
    // The second arc and arrow are the first pair turned by 180 degrees about the centre: (0.84,
    // 0.38) becomes (0.16, 0.62) and 60 becomes 240. A change to one pair needs the matching
    // change to the other.
    k.Arc(0.5f, 0.5f, 0.3f, 20, 140, 0.11f, kGreen);
    k.Arrow(0.16f, 0.62f, 240, 0.17f, kGreen);
}

void Prop3(Pen& k) {
    k.Circle(0.46f, 0.54f, 0.38f, kOrange);
    k.Circle(0.46f, 0.54f, 0.29f, kWhite);
    k.Line(0.46f, 0.54f, 0.46f, 0.34f, 0.07f, kInk);
    k.Line(0.46f, 0.54f, 0.6f, 0.62f, 0.07f, kInk);
    k.Circle(0.78f, 0.22f, 0.17f, kGreen);
    k.Line(0.7f, 0.22f, 0.86f, 0.22f, 0.06f, kWhite);
    k.Line(0.78f, 0.14f, 0.78f, 0.3f, 0.06f, kWhite);
}

void Prop4(Pen& k) {
    // Three lines through the centre, 60 degrees apart, make six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        const Vec2 d(std::cos(a), std::sin(a));
        k.Line(0.5f - d.x * 0.38f, 0.5f - d.y * 0.38f, 0.5f + d.x * 0.38f, 0.5f + d.y * 0.38f, 0.08f, kCyan);
        for (const float end : {-1.0f, 1.0f}) {
            const Vec2 tip = Vec2(0.5f) + d * (0.26f * end);
            for (const float side : {-1.0f, 1.0f}) {
                // The two barbs leave the arm at 45 degrees to either side. At the far end half a
                // turn is added so that they still point outwards: the first line's left end gets
                // 135 and 225 degrees.
                const float b = a + side * kPi / 4 + (end < 0 ? kPi : 0);
                k.Line(tip.x, tip.y, tip.x + std::cos(b) * 0.13f, tip.y + std::sin(b) * 0.13f, 0.06f, kCyan);
            }
        }
    }
    k.Circle(0.5f, 0.5f, 0.1f, Color{0.85f, 0.97f, 1, 1});
}

void Heart(Pen& k, const Color& c) {
    // Two discs overlap the wide top of a triangle that ends in the point at the bottom. They
    // share one opaque colour, so the joins do not show.
    k.Circle(0.34f, 0.38f, 0.21f, c);
    k.Circle(0.66f, 0.38f, 0.21f, c);
    k.Poly({{0.14f, 0.44f}, {0.86f, 0.44f}, {0.5f, 0.88f}}, c);
    k.Ellipse(0.3f, 0.33f, 0.07f, 0.04f, -40, WithAlpha(kWhite, 0.55f));
}

void Gear(Pen& k) {
    const Vec2 c = k.P(0.5f, 0.5f);
    // Sizes are taken in pixels up front because the distance function works on pixels, not unit
    // coordinates.
    const float base = k.S(0.3f), tooth = k.S(0.1f), hole = k.S(0.12f);
    k.Raw().FillSdf(
        k.P(0, 0), k.P(1, 1),
        [=](const Vec2& q) {
            const Vec2 d = q - c;
            const float a = std::atan2(d.y, d.x);
            // Eight teeth from a cosine that is steepened and clipped to flat tops and valleys,
            // then moved to 0 to 1. The rim therefore lies between 0.3 and 0.4 of the square.
            const float wave = std::clamp(std::cos(8 * a) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
            const float outer = glm::length(d) - (base + tooth * wave);
            // Taking the larger distance cuts the hole out, leaving it transparent instead of
            // painted. On the tooth flanks the radial gap is more than the true distance, and the
            // factor 0.8 brings it down a little.
            return std::max(outer * 0.8f, hole - glm::length(d));
        },
        [](const Vec2&) {
            return Color{0.97f, 0.98f, 1, 1};
        });
}

void Book(Pen& k) {
    k.Box(0.1f, 0.2f, 0.9f, 0.84f, 0.06f, kBrown);
    k.Box(0.15f, 0.24f, 0.49f, 0.78f, 0.03f, kIvory);
    k.Box(0.51f, 0.24f, 0.85f, 0.78f, 0.03f, kIvory);
    for (int i = 0; i < 4; ++i) {
        // Rows at 0.34, 0.44, 0.54 and 0.64, repeated on both pages with an offset of 0.36.
        const float v = 0.34f + static_cast<float>(i) * 0.1f;
        k.Line(0.21f, v, 0.43f, v, 0.03f, Color{0.7f, 0.6f, 0.5f, 1});
        k.Line(0.57f, v, 0.79f, v, 0.03f, Color{0.7f, 0.6f, 0.5f, 1});
    }
    k.Line(0.5f, 0.22f, 0.5f, 0.82f, 0.03f, kBrownDark);
}

void Mission(Pen& k) {
    k.Box(0.18f, 0.14f, 0.82f, 0.9f, 0.08f, kBrown);
    k.Box(0.24f, 0.24f, 0.76f, 0.84f, 0.04f, kIvory);
    k.Box(0.36f, 0.08f, 0.64f, 0.22f, 0.05f, kSlate);
    for (int i = 0; i < 3; ++i) {
        // Three rows 0.15 apart; two short strokes meeting at the bottom make the tick before each
        // line.
        const float v = 0.38f + static_cast<float>(i) * 0.15f;
        k.Line(0.3f, v, 0.35f, v + 0.04f, 0.045f, kGreen);
        k.Line(0.35f, v + 0.04f, 0.42f, v - 0.04f, 0.045f, kGreen);
        k.Line(0.48f, v, 0.7f, v, 0.04f, Color{0.7f, 0.62f, 0.52f, 1});
    }
}

void Shop(Pen& k) {
    k.Arc(0.5f, 0.36f, 0.16f, 180, 360, 0.06f, kBrownDark);
    k.Box(0.18f, 0.34f, 0.82f, 0.88f, 0.08f, kOrange);
    k.Box(0.18f, 0.34f, 0.82f, 0.44f, 0.04f, Color{1, 0.72f, 0.35f, 1});
    k.Star(0.5f, 0.64f, 0.15f, 0.065f, 5, 0, kWhite);
}

void Calendar(Pen& k) {
    k.Box(0.14f, 0.2f, 0.86f, 0.88f, 0.08f, kWhite);
    k.Box(0.14f, 0.2f, 0.86f, 0.4f, 0.08f, kRed);
    // A square-cornered strip over the lower part of the header hides its rounded bottom corners,
    // so the red meets the page in a straight line. Daily and ChallengeIcon draw on top of this
    // base.
    k.Box(0.14f, 0.32f, 0.86f, 0.4f, 0, kRed);
    k.Box(0.3f, 0.12f, 0.38f, 0.28f, 0.04f, kInk);
    k.Box(0.62f, 0.12f, 0.7f, 0.28f, 0.04f, kInk);
}

void Daily(Pen& k) {
    Calendar(k);
    k.Line(0.34f, 0.64f, 0.46f, 0.76f, 0.07f, kGreen);
    k.Line(0.46f, 0.76f, 0.68f, 0.52f, 0.07f, kGreen);
}

void ChallengeIcon(Pen& k) {
    Calendar(k);
    k.Star(0.5f, 0.64f, 0.2f, 0.085f, 5, 0, kGold);
}

void Gift(Pen& k) {
    k.Box(0.18f, 0.44f, 0.82f, 0.88f, 0.05f, kRed);
    k.Box(0.12f, 0.32f, 0.88f, 0.48f, 0.05f, kRedDark);
    k.Box(0.44f, 0.32f, 0.56f, 0.88f, 0, kGold);
    k.Ellipse(0.37f, 0.24f, 0.13f, 0.08f, 25, kGold);
    k.Ellipse(0.63f, 0.24f, 0.13f, 0.08f, -25, kGold);
    k.Circle(0.5f, 0.3f, 0.06f, kGoldDark);
}

void Trophy(Pen& k) {
    k.Ring(0.26f, 0.36f, 0.12f, 0.06f, kGoldDark);
    k.Ring(0.74f, 0.36f, 0.12f, 0.06f, kGoldDark);
    k.Poly({{0.24f, 0.16f}, {0.76f, 0.16f}, {0.68f, 0.5f}, {0.5f, 0.6f}, {0.32f, 0.5f}}, kGold);
    k.Box(0.44f, 0.56f, 0.56f, 0.74f, 0, kGoldDark);
    k.Box(0.3f, 0.72f, 0.7f, 0.86f, 0.03f, kBrown);
    k.Star(0.5f, 0.34f, 0.1f, 0.045f, 5, 0, kWhite);
}

// The band colour is what sets one chest apart from another; the caller may add more on top, as
// the star chest does.
void Chest(Pen& k, const Color& band) {
    k.Box(0.12f, 0.44f, 0.88f, 0.86f, 0.06f, kBrown);
    k.Box(0.12f, 0.22f, 0.88f, 0.48f, 0.14f, Color{0.74f, 0.48f, 0.26f, 1});
    k.Box(0.26f, 0.22f, 0.34f, 0.86f, 0, band);
    k.Box(0.66f, 0.22f, 0.74f, 0.86f, 0, band);
    k.Box(0.12f, 0.45f, 0.88f, 0.5f, 0, kBrownDark);
    k.Box(0.42f, 0.42f, 0.58f, 0.6f, 0.03f, band);
    k.Circle(0.5f, 0.5f, 0.03f, kInk);
}

void Lock(Pen& k) {
    k.Arc(0.5f, 0.44f, 0.17f, 180, 360, 0.08f, kStone);
    // The arc ends level with its centre at 0.44. These two pieces, as wide as its stroke, carry
    // the legs down to 0.5, behind the body that starts at 0.46.
    k.Box(0.5f - 0.17f - 0.04f, 0.42f, 0.5f - 0.17f + 0.04f, 0.5f, 0, kStone);
    k.Box(0.5f + 0.17f - 0.04f, 0.42f, 0.5f + 0.17f + 0.04f, 0.5f, 0, kStone);
    k.Box(0.22f, 0.46f, 0.78f, 0.88f, 0.08f, kGold);
    k.Circle(0.5f, 0.62f, 0.07f, kBrownDark);
    k.Box(0.47f, 0.62f, 0.53f, 0.76f, 0.02f, kBrownDark);
}

void Hand(Pen& k) {
    const Color line = Color{0.55f, 0.36f, 0.22f, 1};
    // Draws the whole hand with each part enlarged by grow. Painted once larger in the line colour
    // and once at true size in the skin colour, it keeps an outline around the joined shape only,
    // with no lines between fingers and palm.
    const auto shape = [&](float grow, const Color& c) {
        k.Box(0.4f - grow, 0.06f - grow, 0.56f + grow, 0.6f, 0.08f + grow, c);
        k.Box(0.28f - grow, 0.42f - grow, 0.8f + grow, 0.88f + grow, 0.14f + grow, c);
        k.Circle(0.64f, 0.44f, 0.08f + grow, c);
        k.Circle(0.75f, 0.49f, 0.07f + grow, c);
        k.Ellipse(0.26f, 0.58f, 0.07f + grow, 0.13f + grow, -30, c);
    };
    shape(0.035f, line);
    shape(0, kSkin);
    // Painted last, so it covers the lower edge of the hand and its outline.
    k.Box(0.3f, 0.86f, 0.78f, 0.98f, 0.03f, kBlue);
}

void StarIcon(Pen& k) {
    k.Star(0.5f, 0.53f, 0.46f, 0.2f, 5, 0, kGoldDark);
    k.Star(0.5f, 0.53f, 0.4f, 0.17f, 5, 0, kGold);
    k.Star(0.46f, 0.47f, 0.14f, 0.06f, 5, 0, Color{1, 0.95f, 0.7f, 1});
}

void Close(Pen& k) {
    k.Circle(0.5f, 0.5f, 0.46f, kWhite);
    k.Circle(0.5f, 0.5f, 0.4f, kRed);
    k.Line(0.35f, 0.35f, 0.65f, 0.65f, 0.1f, kWhite);
    k.Line(0.65f, 0.35f, 0.35f, 0.65f, 0.1f, kWhite);
}

void Video(Pen& k) {
    k.Box(0.1f, 0.24f, 0.9f, 0.76f, 0.12f, kPurple);
    k.Poly({{0.42f, 0.36f}, {0.66f, 0.5f}, {0.42f, 0.64f}}, kWhite);
}

void Back(Pen& k) {
    k.Line(0.62f, 0.2f, 0.32f, 0.5f, 0.12f, kWhite);
    k.Line(0.32f, 0.5f, 0.62f, 0.8f, 0.12f, kWhite);
}

void Home(Pen& k) {
    k.Poly({{0.5f, 0.14f}, {0.88f, 0.48f}, {0.12f, 0.48f}}, kWhite);
    k.Box(0.22f, 0.44f, 0.78f, 0.86f, 0.04f, kWhite);
    k.Box(0.42f, 0.6f, 0.58f, 0.86f, 0.03f, Color{0.5f, 0.5f, 0.5f, 0.7f});
}

void Retry(Pen& k) {
    // The sweep from -30 to 250 leaves an 80-degree gap at the top right, where the arrow head
    // goes.
    k.Arc(0.5f, 0.52f, 0.28f, -30, 250, 0.11f, kWhite);
    k.Arrow(0.76f, 0.2f, -40, 0.2f, kWhite);
}

void Next(Pen& k) {
    k.Line(0.26f, 0.22f, 0.52f, 0.5f, 0.11f, kWhite);
    k.Line(0.52f, 0.5f, 0.26f, 0.78f, 0.11f, kWhite);
    k.Line(0.52f, 0.22f, 0.78f, 0.5f, 0.11f, kWhite);
    k.Line(0.78f, 0.5f, 0.52f, 0.78f, 0.11f, kWhite);
}

// One mahjong tile seen from the front, rotated about its centre.
void Tile(Pen& k, Vec2 centre, Vec2 half, float angleDeg, bool faceUp) {
    // The outline is worked out in the tile's own unrotated frame: local turns a pixel back by the
    // angle before RoundBox measures it.
    const float a = angleDeg * kPi / 180;
    const Vec2 c = k.P(centre), h(k.S(half.x), k.S(half.y));
    const float r = k.S(0.05f);
    const auto local = [=](const Vec2& q) {
        const Vec2 d = q - c;
        return Vec2(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
    };
    // Half a diagonal is at most 1.42 times the longer half side, so a box of 1.5 times holds the
    // tile at any angle. The rest leaves room for the shifted edge on the tile sizes used here.
    const Vec2 ext(std::max(h.x, h.y) * 1.5f);
    const auto box = [=](Vec2 shrink, Vec2 shift) {
        return [=](const Vec2& q) { return RoundBox(local(q) - shift, -h + shrink, h - shrink, r); };
    };
    // The jade copy goes first, moved 0.03 down in the tile's own frame, so only a thin edge of it
    // shows and the edge leans with the tile.
    k.Raw().FillSdf(c - ext, c + ext, box(Vec2(0), Vec2(0, k.S(0.03f))), [](const Vec2&) { return kJade; });
    k.Raw().FillSdf(c - ext, c + ext, box(Vec2(0), Vec2(0)), [=](const Vec2&) {
        return faceUp ? kIvory : Color{0.18f, 0.58f, 0.46f, 1};
    });
    if (!faceUp) return;
    // The face's rings scale with the tile's half width and need no rotation, being round and
    // centred.
    k.Raw().FillCircle(c, h.x * 0.55f, kRed);
    k.Raw().FillCircle(c, h.x * 0.32f, kIvory);
    k.Raw().FillCircle(c, h.x * 0.16f, kGreen);
}

void Emblem(Pen& k) {
    // The side tiles lean 14 degrees apart, face down, and go first so that the middle one
    // overlaps both.
    Tile(k, {0.34f, 0.5f}, {0.17f, 0.24f}, -14, false);
    Tile(k, {0.66f, 0.5f}, {0.17f, 0.24f}, 14, false);
    Tile(k, {0.5f, 0.48f}, {0.19f, 0.27f}, 0, true);
}

void Ingot(Pen& k, float u, float v, float s) {
    // Offsets and radii are multiplied by s, so the same drawing serves as a full icon at 1 and a
    // small falling piece at 0.26. Each gold ellipse sits slightly above a darker one, which shows
    // as its lower edge.
    k.Ellipse(u, v + 0.1f * s, 0.42f * s, 0.16f * s, 0, kGoldDark);
    k.Ellipse(u, v + 0.06f * s, 0.4f * s, 0.14f * s, 0, kGold);
    k.Ellipse(u, v - 0.04f * s, 0.22f * s, 0.2f * s, 0, kGoldDark);
    k.Ellipse(u, v - 0.06f * s, 0.19f * s, 0.17f * s, 0, kGold);
    k.Ellipse(u - 0.06f * s, v - 0.12f * s, 0.06f * s, 0.04f * s, -30, WithAlpha(kWhite, 0.6f));
}

void StoneAt(Pen& k, float u, float v, float s) {
    // Corners are given relative to the middle (u, v) and scaled by s. The lighter polygon lies
    // inside the darker one, which is left showing as a rim.
    const auto pt = [&](float x, float y) { return Vec2(u + x * s, v + y * s); };
    k.Poly({pt(-0.36f, 0.18f), pt(-0.28f, -0.16f), pt(0.02f, -0.3f), pt(0.3f, -0.18f), pt(0.4f, 0.1f),
            pt(0.2f, 0.28f), pt(-0.16f, 0.3f)},
           Color{0.45f, 0.47f, 0.5f, 1});
    k.Poly({pt(-0.3f, 0.12f), pt(-0.22f, -0.12f), pt(0.02f, -0.24f), pt(0.24f, -0.14f), pt(0.3f, 0.06f),
            pt(0.14f, 0.2f), pt(-0.14f, 0.22f)},
           kStone);
    k.Ellipse(u - 0.06f * s, v - 0.1f * s, 0.1f * s, 0.05f * s, -20, WithAlpha(kWhite, 0.4f));
}

void ArcadeIcon(Pen& k) {
    const Color colours[4] = {kRed, kBlue, kGreen, kGold};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: index 3 starts at (0.52, 0.52).
        // Squares of 0.34 at steps of 0.38 leave a gap of 0.04.
        const float u = 0.14f + static_cast<float>(i % 2) * 0.38f,
                    v = 0.14f + static_cast<float>(i / 2) * 0.38f;
        k.Box(u, v, u + 0.34f, v + 0.34f, 0.07f, colours[i]);
        k.Box(u + 0.05f, v + 0.04f, u + 0.29f, v + 0.14f, 0.04f, WithAlpha(kWhite, 0.35f));
    }
}

void Plus(Pen& k) {
    k.Line(0.22f, 0.5f, 0.78f, 0.5f, 0.16f, kWhite);
    k.Line(0.5f, 0.22f, 0.5f, 0.78f, 0.16f, kWhite);
}

void Note(Pen& k, bool off) {
    k.Ellipse(0.36f, 0.7f, 0.14f, 0.1f, -20, kWhite);
    k.Ellipse(0.72f, 0.62f, 0.14f, 0.1f, -20, kWhite);
    k.Line(0.48f, 0.68f, 0.48f, 0.2f, 0.06f, kWhite);
    k.Line(0.84f, 0.6f, 0.84f, 0.14f, 0.06f, kWhite);
    k.Line(0.48f, 0.22f, 0.84f, 0.14f, 0.1f, kWhite);
    if (off) {
        // A wider dark stroke under the red one gives the strike an outline that stands out
        // against the white note.
        k.Line(0.14f, 0.14f, 0.86f, 0.86f, 0.12f, kRedDark);
        k.Line(0.14f, 0.14f, 0.86f, 0.86f, 0.07f, kRed);
    }
}

void Exit(Pen& k) {
    k.Box(0.22f, 0.12f, 0.62f, 0.88f, 0.04f, kWhite);
    k.Box(0.28f, 0.18f, 0.56f, 0.82f, 0.02f, Color{0.55f, 0.55f, 0.58f, 1});
    k.Line(0.48f, 0.5f, 0.86f, 0.5f, 0.09f, kWhite);
    k.Arrow(0.9f, 0.5f, 0, 0.16f, kWhite);
}

void Shield(Pen& k) {
    k.Poly({{0.5f, 0.1f}, {0.84f, 0.22f}, {0.8f, 0.56f}, {0.5f, 0.9f}, {0.2f, 0.56f}, {0.16f, 0.22f}},
           kWhite);
    k.Line(0.36f, 0.5f, 0.47f, 0.62f, 0.08f, kGreen);
    k.Line(0.47f, 0.62f, 0.66f, 0.38f, 0.08f, kGreen);
}

void Headset(Pen& k) {
    k.Arc(0.5f, 0.52f, 0.3f, 180, 360, 0.08f, kWhite);
    k.Box(0.14f, 0.48f, 0.3f, 0.76f, 0.06f, kWhite);
    k.Box(0.7f, 0.48f, 0.86f, 0.76f, 0.06f, kWhite);
    // 40 to 90 degrees runs from the lower right to the bottom, since angles grow clockwise on
    // screen.
    k.Arc(0.5f, 0.62f, 0.28f, 40, 90, 0.05f, kWhite);
}

void More(Pen& k) {
    for (int i = 0; i < 4; ++i)
        k.Box(0.18f + static_cast<float>(i % 2) * 0.36f, 0.18f + static_cast<float>(i / 2) * 0.36f,
              0.46f + static_cast<float>(i % 2) * 0.36f, 0.46f + static_cast<float>(i / 2) * 0.36f, 0.07f,
              kWhite);
}

void Globe(Pen& k) {
    k.Ring(0.5f, 0.5f, 0.36f, 0.07f, kWhite);
    k.Ellipse(0.5f, 0.5f, 0.14f, 0.35f, 0, kWhite);
    // Covering all but the rim of the white ellipse leaves a thin oval line. The blue is opaque
    // paint, not a hole, so it keeps its colour on any background.
    k.Ellipse(0.5f, 0.5f, 0.09f, 0.3f, 0, Color{0.4f, 0.6f, 0.9f, 1});
    k.Line(0.16f, 0.5f, 0.84f, 0.5f, 0.06f, kWhite);
}

void Access(Pen& k) {
    k.Ring(0.5f, 0.5f, 0.39f, 0.07f, kWhite);
    k.Circle(0.5f, 0.27f, 0.075f, kWhite);
    k.Line(0.27f, 0.39f, 0.73f, 0.39f, 0.075f, kWhite);
    k.Line(0.5f, 0.39f, 0.5f, 0.58f, 0.09f, kWhite);
    k.Line(0.5f, 0.56f, 0.38f, 0.76f, 0.075f, kWhite);
    k.Line(0.5f, 0.56f, 0.62f, 0.76f, 0.075f, kWhite);
}

// The base for Install and Shortcut, which paint their sign over the screen area.
void Phone(Pen& k) {
    k.Box(0.26f, 0.08f, 0.74f, 0.92f, 0.1f, kSlate);
    k.Box(0.3f, 0.16f, 0.7f, 0.78f, 0.03f, Color{0.8f, 0.92f, 1, 1});
    k.Circle(0.5f, 0.85f, 0.035f, kWhite);
}

void Install(Pen& k) {
    Phone(k);
    k.Line(0.5f, 0.26f, 0.5f, 0.56f, 0.08f, kGreen);
    // The tip is at 0.7 and the head 0.16 long, so its base at 0.54 overlaps the end of the shaft
    // at 0.56.
    k.Arrow(0.5f, 0.7f, 90, 0.16f, kGreen);
}

void Shortcut(Pen& k) {
    Phone(k);
    k.Star(0.5f, 0.48f, 0.17f, 0.075f, 5, 0, kGold);
}

void Tail(Pen& k) {
    k.Poly({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.8f}}, kWhite);
}

void Check(Pen& k) {
    k.Circle(0.5f, 0.5f, 0.44f, kGreen);
    k.Line(0.3f, 0.52f, 0.44f, 0.66f, 0.1f, kWhite);
    k.Line(0.44f, 0.66f, 0.72f, 0.36f, 0.1f, kWhite);
}

// Maps each icon to its drawing, in a square the caller has chosen. There is no default case, so a
// compiler can warn when a new icon is added without one; Count is only the end marker and paints
// nothing.
void PaintIcon(UiArt::Icon icon, Pen& k) {
    using I = UiArt::Icon;
    switch (icon) {
        case I::Prop1:
            Prop1(k);
            break;
        case I::Prop2:
            Prop2(k);
            break;
        case I::Prop3:
            Prop3(k);
            break;
        case I::Prop4:
            Prop4(k);
            break;
        case I::Heart:
            Heart(k, kRed);
            break;
        case I::Gear:
            Gear(k);
            break;
        case I::Book:
            Book(k);
            break;
        case I::Mission:
            Mission(k);
            break;
        case I::Shop:
            Shop(k);
            break;
        case I::Daily:
            Daily(k);
            break;
        case I::Gift:
            Gift(k);
            break;
        case I::Trophy:
            Trophy(k);
            break;
        case I::Chest:
            Chest(k, kGold);
            break;
        case I::StarChest:
            Chest(k, Color{0.55f, 0.8f, 1, 1});
            // Star and bands come from different places: Chest knows nothing of the star, which
            // goes on its lid afterwards.
            k.Star(0.5f, 0.32f, 0.1f, 0.045f, 5, 0, kGold);
            break;
        case I::Lock:
            Lock(k);
            break;
        case I::Hand:
            Hand(k);
            break;
        case I::Star:
            StarIcon(k);
            break;
        case I::Close:
            Close(k);
            break;
        case I::Video:
            Video(k);
            break;
        case I::Back:
            Back(k);
            break;
        case I::Home:
            Home(k);
            break;
        case I::Retry:
            Retry(k);
            break;
        case I::Next:
            Next(k);
            break;
        case I::Emblem:
            Emblem(k);
            break;
        case I::Ingot:
            Ingot(k, 0.5f, 0.52f, 1);
            break;
        case I::Stone:
            StoneAt(k, 0.5f, 0.52f, 1);
            break;
        case I::Challenge:
            ChallengeIcon(k);
            break;
        case I::Arcade:
            ArcadeIcon(k);
            break;
        case I::Plus:
            Plus(k);
            break;
        case I::MusicOn:
            Note(k, false);
            break;
        case I::MusicOff:
            Note(k, true);
            break;
        case I::Exit:
            Exit(k);
            break;
        case I::Shield:
            Shield(k);
            break;
        case I::Headset:
            Headset(k);
            break;
        case I::More:
            More(k);
            break;
        case I::Globe:
            Globe(k);
            break;
        case I::Install:
            Install(k);
            break;
        case I::Shortcut:
            Shortcut(k);
            break;
        case I::Tail:
            Tail(k);
            break;
        case I::Check:
            Check(k);
            break;
        case I::Access:
            Access(k);
            break;
        case I::Count:
            break;
    }
}

// The picture in the corner of a transparent texture of a power-of-two size: the loading screen is the
// first frame, and a software rasteriser compiles a shader of its own for the first texture of
// another kind (a size that is not a power of two is one).
eng::SpritePtr PowerOfTwo(const eng::Texture& art) {
    // Smallest power of two not below n: 320 becomes 512, while 256 stays 256.
    const auto up = [](int n) {
        int p = 1;
        while (p < n) p *= 2;
        return p;
    };
    auto tex = std::make_shared<eng::Texture>(art.Name(), up(art.Width()), up(art.Height()));
    // Four bytes a pixel. Rows are copied one at a time because the two widths differ: a 320-pixel
    // row holds 1280 bytes, but rows in the 512-pixel texture start 2048 bytes apart.
    const auto row = static_cast<size_t>(art.Width()) * 4;
    for (int y = 0; y < art.Height(); ++y)
        std::copy_n(
            art.Pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
            tex->Pixels().begin() +
                static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(tex->Width()) * 4));
    tex->MarkChanged();
    auto sprite = eng::MakeSprite(art.Name(), tex);
    // Limits the sprite to the painted corner, 320 / 512 = 0.625 each way, so the empty remainder
    // is not shown.
    sprite->uvMax = Vec2(static_cast<float>(art.Width()) / static_cast<float>(tex->Width()),
                         static_cast<float>(art.Height()) / static_cast<float>(tex->Height()));
    return sprite;
}

// The tile emblem ringed by the arcade's falling objects (the view puts a plate behind it).
eng::SpritePtr LoadingPicture(const char* name, bool ingots) {
    constexpr int kSize = 320;
    eng::Texture art(name, kSize, kSize);
    eng::Painter p(art);
    Pen k(p, {0, 0}, kSize);
    // A second pen on the same painter, over a smaller square: the emblem gets 192 pixels starting
    // at (64, 51.2), which leaves the border for the falling objects.
    Pen inner(p, {kSize * 0.2f, kSize * 0.16f}, kSize * 0.6f);
    Emblem(inner);
    // Three along the bottom and one at each side. They are painted after the emblem and cover it
    // where they meet.
    const Vec2 spots[5] = {{0.2f, 0.78f}, {0.5f, 0.84f}, {0.8f, 0.78f}, {0.12f, 0.5f}, {0.88f, 0.5f}};
    for (const Vec2& s : spots) {
        if (ingots)
            Ingot(k, s.x, s.y, 0.26f);
        else
            StoneAt(k, s.x, s.y, 0.26f);
    }
    return PowerOfTwo(art);
}

eng::SpritePtr Gradient() {
    auto tex = std::make_shared<eng::Texture>("UiGradient", 4, 256);
    eng::Painter p(*tex);
    for (int y = 0; y < 256; ++y) {
        // Dividing by 255, the last row's number, makes the first row pure white and the last
        // exactly 0.7 grey.
        const float t = static_cast<float>(y) / 255.0f;
        p.FillRect({0, static_cast<float>(y)}, {4, static_cast<float>(y + 1)},
                   Mix(kWhite, Color{0.7f, 0.7f, 0.7f, 1}, t));
    }
    tex->MarkChanged();
    return eng::MakeSprite("UiGradient", tex);
}

}  // namespace

// Makes a sprite over the painted 120 pixels of a cell, leaving the padding out. Cell 9 is column
// 1, row 1, so it covers pixels 132 to 252 both ways. The border is in pixels, equal on the four
// sides. Sprites share atlas_, so they can be made before painting has ended.
eng::SpritePtr UiArt::Cell(int index, const char* name, float border) {
    const float x = static_cast<float>(index % kGrid) * kStep + kPad;
    const float y = static_cast<float>(index / kGrid) * kStep + kPad;
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    s->texture = atlas_;
    s->uvMin = Vec2(x, y) / static_cast<float>(kAtlasSize);
    s->uvMax = Vec2(x + kInner, y + kInner) / static_cast<float>(kAtlasSize);
    s->border = eng::Vec4(border);
    return s;
}

UiArt::UiArt() : atlas_(std::make_shared<eng::Texture>("UiAtlas", kAtlasSize, kAtlasSize)) {
    eng::Painter p(*atlas_);  // a new texture is transparent
    // The same sum as in Cell; if one changes without the other, the sprites show the wrong part
    // of the atlas.
    const auto origin = [](int index) {
        return Vec2(static_cast<float>(index % kGrid) * kStep + kPad,
                    static_cast<float>(index / kGrid) * kStep + kPad);
    };
    const auto pen = [&](int index) { return Pen(p, origin(index), kInner); };

    // The pens are named variables because the painting functions take them by non-const
    // reference, which a temporary cannot bind to.
    Pen k0 = pen(0);
    PaintPanel(k0);
    // The corner radius is 0.25 of 120, or 30 pixels; a border of 44 keeps the corners and the
    // frame out of the stretched middle.
    panel = Cell(0, "Panel", 44);
    PaintShadow(p, origin(1));
    // The fade reaches 26 pixels inward from the inset of 30, so a border of 56 holds it
    // completely and only solid shadow is stretched.
    shadow = Cell(1, "Shadow", 56);
    Pen k2 = pen(2);
    k2.Box(0, 0, 1, 1, 0.24f, kWhite);
    card = Cell(2, "Card", 32);
    Pen k3 = pen(3);
    k3.Box(0, 0, 1, 1, 0.5f, kWhite);
    // Rounded by half its side, the shape is a full circle. Borders of 59 leave just 2 pixels in
    // the middle to stretch.
    pill = Cell(3, "Pill", 59);
    Pen k4 = pen(4);
    PaintButton(k4);
    button = Cell(4, "Button", 40);
    button->border = {40, 44, 40, 40};
    Pen k5 = pen(5);
    k5.Box(0, 0, 1, 1, 0.14f, kWhite);
    chip = Cell(5, "Chip", 20);
    p.StrokeRoundRect(origin(6) + Vec2(3), origin(6) + Vec2(kInner - 3), 26, 6, kWhite);
    // 34 covers the inset of 3 plus the corner radius of 26, so only straight parts of the ring
    // are stretched.
    ring = Cell(6, "Ring", 34);
    Pen k7 = pen(7);
    k7.Circle(0.5f, 0.5f, 0.49f, kWhite);
    circle = Cell(7, "Circle");
    PaintGlow(p, origin(8) + Vec2(kInner * 0.5f), kInner * 0.5f, 1);
    glow = Cell(8, "Glow");

    constexpr int kFirstIcon = 9;
    // The enum order decides the cell, so an icon inserted in the middle moves the later ones; the
    // index into icons_ stays the enum value.
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        const int cell = kFirstIcon + i;
        Pen k = pen(cell);
        PaintIcon(static_cast<Icon>(i), k);
        icons_[static_cast<size_t>(i)] = Cell(cell, "Icon");
    }
    // The last cell, clear of the icons however many there are.
    constexpr int kRaysCell = kGrid * kGrid - 1;
    // The rays take cell 63, which leaves cells 9 to 62 for at most 54 icons. One more stops the
    // build instead of overwriting the rays.
    static_assert(kFirstIcon + static_cast<int>(Icon::Count) <= kRaysCell, "the atlas is full");
    PaintRays(p, origin(kRaysCell));
    rays = Cell(kRaysCell, "Rays");
    // Flagged once, after the last painting into the atlas; the pictures below have textures of
    // their own.
    atlas_->MarkChanged();

    gradient = Gradient();
    loading[0] = LoadingPicture("LoadingIngots", true);
    loading[1] = LoadingPicture("LoadingStones", false);
}

// Paints a new square texture on each call and leaves the atlas alone. Measures are fractions of
// the side, so the plate and emblem follow the size asked for.
eng::TexturePtr UiArt::AppIcon(int size) {
    auto tex = std::make_shared<eng::Texture>("AppIcon", size, size);
    eng::Painter p(*tex);
    const float side = static_cast<float>(size);
    Pen k(p, {0, 0}, side);
    // A menu shows the small sizes at a glance: there the tiles fill the plate and the rings behind
    // them would only muddy the edges.
    const bool small = size <= 32;
    const float margin = small ? 0.03f : 0.06f;
    const Color top{0.20f, 0.56f, 0.60f, 1}, bottom{0.10f, 0.32f, 0.36f, 1};
    k.Gradient(margin, margin, 1 - margin, 1 - margin, 0.2f, top, bottom);
    if (!small) {
        PaintGlow(p, k.P(0.5f, 0.48f), k.S(0.44f), 0.3f);
        k.Circle(0.5f, 0.5f, 0.37f, WithAlpha(kWhite, 0.12f));
        k.Circle(0.5f, 0.5f, 0.32f, WithAlpha(kWhite, 0.12f));
    }
    // The emblem's tiles span about 0.74 of its square; centre them on the plate.
    const float emblem = side * (small ? 1.12f : 0.94f);
    // At size 256 the emblem's square is 240.64 pixels and starts near (7.7, 7.4). At 32 it is
    // 35.84, larger than the texture, and starts at about -1.9; the tiles keep clear of their
    // square's edges, so they still fit.
    Pen inner(p, Vec2((side - emblem) * 0.5f, (side - emblem) * 0.48f), emblem);
    Emblem(inner);
    tex->MarkChanged();
    return tex;
}
