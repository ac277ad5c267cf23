/*
 * Paints the widget pictures into textures and gathers them in one HudArt. Make calls Paint for
 * each picture; Paint prepares a transparent texture, runs the matching drawing function and wraps
 * the result in a sprite. The drawing functions use pixel coordinates that fit the sizes given in
 * Make, so a size and its drawing have to change together. In these coordinates y grows downwards,
 * which is why upward angles are negated.
 */
#include "game/scene/HudArt.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/graphics/Painter.h"
#include "engine/graphics/Texture.h"

namespace {

using eng::Color;
using eng::Painter;
using eng::Vec2;

constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kGoldDark{0.72f, 0.42f, 0.05f, 1};
constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};
constexpr Color kIvory{0.99f, 0.96f, 0.88f, 1};
constexpr Color kRed{0.86f, 0.20f, 0.16f, 1};
constexpr Color kOffGrey{0.62f, 0.62f, 0.64f, 1};
// Sector colours of the wheel, sector 0 (prop 4) first.
constexpr Color kSectors[4] = {
    {0.36f, 0.70f, 0.96f, 1}, {0.30f, 0.74f, 0.46f, 1}, {0.64f, 0.44f, 0.86f, 1}, {0.95f, 0.42f, 0.28f, 1}};

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped, so callers
// keep it within that range.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The drawing function gets a cleared canvas, so pixels it leaves alone stay transparent.
// MarkChanged comes after the last stroke so that it covers the finished picture. A zero border,
// the default, is for sprites that are not sliced.
eng::SpritePtr Paint(const std::string& name, int w, int h, const std::function<void(Painter&)>& draw,
                     const eng::Vec4& border = eng::Vec4(0)) {
    auto tex = std::make_shared<eng::Texture>(name, w, h);
    Painter p(*tex);
    p.Clear(Color::Clear());
    draw(p);
    tex->MarkChanged();
    auto sprite = eng::MakeSprite(name, tex);
    sprite->border = border;
    return sprite;
}

// Returns twice as many corners as points, alternating outer and inner radius, starting at the top
// and running clockwise on screen. With 5 points the step is 36 degrees, so corner 0 is a tip
// straight up and corner 1 a notch at 36 degrees.
std::vector<Vec2> StarPoints(const Vec2& c, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * eng::kDegToRad;
        const float r = i % 2 == 0 ? outer : inner;
        out.emplace_back(c.x + r * std::sin(a), c.y - r * std::cos(a));
    }
    return out;
}

void PaintStar(Painter& p) {
    // The centre is 2 pixels below the middle because a five-pointed star reaches further up than
    // down: the top tip is at y = 3, the lower ones near y = 59.
    const Vec2 c(32, 34);
    p.FillPolygon(StarPoints(c, 31, 14, 5, 0), kGoldDark);
    p.FillPolygon(StarPoints(c, 26, 11.5f, 5, 0), kGold);
    p.FillPolygon(StarPoints(c + Vec2(-3, -4), 10, 4.5f, 5, 0), Color{1, 0.95f, 0.7f, 0.7f});
}

void PaintClock(Painter& p) {
    const Vec2 c(32, 34);
    p.FillRoundRect({26, 2}, {38, 10}, 3, kGoldDark);
    p.FillCircle(c, 27, kGoldDark);
    p.FillCircle(c, 22, kIvory);
    p.Line(c, c + Vec2(0, -15), 4, kInk);
    p.Line(c, c + Vec2(10, 0), 4, kInk);
    p.FillCircle(c, 3.5f, kRed);
}

void PaintSparkle(Painter& p) {
    const Vec2 c(32, 32);
    p.FillCircle(c, 10, Color{1, 1, 1, 0.35f});
    p.FillPolygon(StarPoints(c, 31, 5, 4, 0), Color::White());
    // The second star is shorter and turned by 45 degrees, so its rays fall between the long ones.
    p.FillPolygon(StarPoints(c, 16, 4, 4, 45), Color{1, 1, 1, 0.8f});
}

void PaintRing(Painter& p) {
    const Vec2 c(64, 64);
    // The strokes share one radius and widen from 4 to 19 pixels. Near the middle all six overlap,
    // at the edge just the widest remains, which makes the glow fade outwards.
    for (int i = 0; i < 6; ++i)
        p.StrokeCircle(c, 54, 4.0f + 3.0f * static_cast<float>(i), Color{1, 1, 1, 0.12f});
    p.StrokeCircle(c, 54, 3, Color::White());
}

void PaintBarFill(Painter& p) {
    const Vec2 size = HudArt::kBarSize;
    const float r = size.y * 0.5f;
    // Only white and grey are used, so the image colour decides the hue and the shading survives
    // the tint.
    p.GradientRoundRect({0, 0}, size, r, Color::White(), Color{0.78f, 0.78f, 0.78f, 1});
    p.FillRoundRect({r * 0.6f, 3}, {size.x - r * 0.6f, size.y * 0.42f}, size.y * 0.2f, Color{1, 1, 1, 0.55f});
}

// The half disc: angle 0 at the right, 180 at the left, as the pointer swings.
void PaintWheel(Painter& p) {
    // The centre is 14 pixels above the bottom edge, at (260, 262). BuildMultiplier places its hub
    // and icons by the same 14, so both must change together.
    const Vec2 c(HudArt::kWheelSize.x * 0.5f, HudArt::kWheelSize.y - 14);
    const float r = HudArt::kWheelRadius;
    // A boundary angle belongs to the lower sector: 125 gives sector 1, 126 gives sector 2. The
    // dividing lines below and the icon angles in BuildMultiplier follow the same limits.
    const auto sector = [](float deg) { return deg <= 60 ? 0 : deg <= 125 ? 1 : deg <= 160 ? 2 : 3; };
    // A signed distance, negative inside: the larger of the distance to the circle and the
    // distance below the centre line, which intersects the two shapes. For radius 250, a point 10
    // above the centre gives max(-240, -10) = -10, one just below the line is positive and so
    // outside.
    const auto halfDisc = [c](const Vec2& q, float radius) {
        return std::max(glm::length(q - c) - radius, q.y - c.y);
    };
    // The rim is the same shape 7 pixels larger, painted first so that the coloured disc covers
    // all but its edge.
    p.FillSdf(
        {c.x - r - 8, c.y - r - 8}, {c.x + r + 8, c.y + 1}, [&](const Vec2& q) { return halfDisc(q, r + 7); },
        [](const Vec2&) { return kGoldDark; });
    p.FillSdf(
        {c.x - r, c.y - r}, {c.x + r, c.y}, [&](const Vec2& q) { return halfDisc(q, r); },
        [&](const Vec2& q) {
            const Vec2 d = q - c;
            // Negating y turns the downward axis into the usual anticlockwise angle: an offset of
            // (0, -100) is 90 degrees, sector 1.
            const float deg = std::atan2(-d.y, d.x) * eng::kRadToDeg;
            // The share of sector colour rises from 0.82 at the hub to 1 at the rim, so the wheel
            // is paler towards its centre.
            const float shade = 0.82f + 0.18f * glm::length(d) / r;
            return Mix(Color::White(), kSectors[sector(deg)], shade);
        });
    for (float deg : {60.0f, 125.0f, 160.0f}) {
        const float a = deg * eng::kDegToRad;
        p.Line(c, c + Vec2(std::cos(a), -std::sin(a)) * r, 4, kIvory);
    }
    // Drawn last to hide where the dividing lines meet; the picture ends 14 pixels below the
    // centre, so the disc's lower part falls outside it.
    p.FillCircle(c, 30, kGoldDark);
}

void PaintPointer(Painter& p) {
    const Vec2 size = HudArt::kPointerSize;
    const float hub = HudArt::kPointerHub, mid = size.y * 0.5f;
    // The needle narrows from 20 pixels at the hub to 4 at the tip. The red shape on top is
    // smaller, which leaves the ink as an outline, and the discs cover the blunt end at the pivot.
    p.FillPolygon({{hub, mid - 10}, {size.x - 4, mid - 2}, {size.x - 4, mid + 2}, {hub, mid + 10}}, kInk);
    p.FillPolygon({{hub, mid - 6}, {size.x - 12, mid - 1}, {size.x - 12, mid + 1}, {hub, mid + 6}}, kRed);
    p.FillCircle({hub, mid}, hub - 2, kInk);
    p.FillCircle({hub, mid}, hub - 8, kGold);
}

// Prop 1: two tiles matched; 2: the heap dealt again; 3: more time; 4: the combo frozen.
void PaintProp(Painter& p, int prop) {
    const Vec2 c(48, 48);
    p.FillCircle(c, 46, kIvory);
    p.StrokeCircle(c, 43, 4, kGoldDark);
    switch (prop) {
        case 1:
            p.FillRoundRect({20, 26}, {44, 66}, 5, Color{0.30f, 0.62f, 0.40f, 1});
            p.FillRoundRect({52, 30}, {76, 70}, 5, Color{0.30f, 0.62f, 0.40f, 1});
            p.Line({30, 76}, {44, 86}, 6, kRed);
            p.Line({44, 86}, {70, 66}, 6, kRed);
            break;
        case 2: {
            const float r = 26;
            // Two arcs of 12 steps of 11 degrees, from 20 to 152 and from 200 to 332. The 48
            // degrees left between them make room for the arrow heads.
            for (int i = 0; i < 2; ++i) {
                const float base = 180.0f * static_cast<float>(i);
                std::vector<Vec2> arc;
                for (int k = 0; k <= 12; ++k) {
                    const float a = (base + 20 + 11.0f * static_cast<float>(k)) * eng::kDegToRad;
                    arc.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
                }
                for (size_t k = 1; k < arc.size(); ++k) p.Line(arc[k - 1], arc[k], 7, kSectors[2]);
                const Vec2 tip = arc.back();
                // The last segment gives the arrow its direction, so the head follows the curve
                // whatever the arc's angles are.
                const Vec2 dir = glm::normalize(tip - arc[arc.size() - 2]);
                const Vec2 side(-dir.y, dir.x);
                p.FillPolygon({tip + dir * 10.0f, tip + side * 9.0f, tip - side * 9.0f}, kSectors[2]);
            }
            break;
        }
        case 3:
            p.FillCircle(c + Vec2(0, 4), 28, kGoldDark);
            p.FillCircle(c + Vec2(0, 4), 23, Color::White());
            p.Line(c + Vec2(0, 4), c + Vec2(0, -12), 5, kInk);
            p.Line(c + Vec2(0, 4), c + Vec2(11, 4), 5, kInk);
            p.Line({66, 24}, {82, 24}, 6, kSectors[1]);
            p.Line({74, 16}, {74, 32}, 6, kSectors[1]);
            break;
        default:
            // Three lines through the centre, at 30, 90 and 150 degrees, make six arms. Each arm
            // carries a pair of barbs 18 pixels out, 0.6 of its length, slanting outwards.
            for (int i = 0; i < 3; ++i) {
                const float a = (30.0f + 60.0f * static_cast<float>(i)) * eng::kDegToRad;
                const Vec2 d(std::cos(a) * 30, std::sin(a) * 30);
                p.Line(c - d, c + d, 6, kSectors[0]);
                const Vec2 n = glm::normalize(d);
                const Vec2 s(-n.y, n.x);
                for (float sign : {1.0f, -1.0f}) {
                    const Vec2 at = c + d * (0.6f * sign);
                    p.Line(at, at + (n * sign + s) * 8.0f, 4, kSectors[0]);
                    p.Line(at, at + (n * sign - s) * 8.0f, 4, kSectors[0]);
                }
            }
            break;
    }
}

// The type picks the symbol and must match the order of CONTROL_TYPE, since BuildControlToggle
// indexes the pictures by that value; anything beyond 1 draws the phone.
void PaintToggle(Painter& p, int type, bool on) {
    const Vec2 c(48, 48);
    const Color face = on ? Color{0.30f, 0.66f, 0.44f, 1} : kOffGrey;
    p.FillCircle(c, 46, on ? Color{0.20f, 0.46f, 0.30f, 1} : Color{0.45f, 0.45f, 0.47f, 1});
    p.FillCircle(c, 41, face);
    const Color ink = kIvory;
    switch (type) {
        case 0:  // speaker
            p.FillRoundRect({24, 38}, {38, 58}, 3, ink);
            p.FillPolygon({{34, 40}, {52, 26}, {52, 70}, {34, 56}}, ink);
            p.Line({60, 38}, {64, 48}, 4, ink);
            p.Line({64, 48}, {60, 58}, 4, ink);
            p.Line({68, 30}, {75, 48}, 4, ink);
            p.Line({75, 48}, {68, 66}, 4, ink);
            break;
        case 1:  // two quavers
            p.FillEllipse({36, 66}, {10, 7}, -20, ink);
            p.FillEllipse({64, 60}, {10, 7}, -20, ink);
            p.Line({44, 64}, {44, 28}, 5, ink);
            p.Line({72, 58}, {72, 22}, 5, ink);
            p.Line({44, 28}, {72, 22}, 8, ink);
            break;
        default:  // a phone between shake marks
            p.FillRoundRect({36, 20}, {60, 76}, 6, ink);
            // The phone's display takes the face colour, so it looks cut out of the symbol in both
            // states.
            p.FillRoundRect({40, 26}, {56, 64}, 2, face);
            for (float sign : {-1.0f, 1.0f}) {
                p.Line({48 + sign * 20, 36}, {48 + sign * 26, 48}, 4, ink);
                p.Line({48 + sign * 26, 48}, {48 + sign * 20, 60}, 4, ink);
            }
            break;
    }
    // The stroke for the off state comes last so that it crosses the finished symbol.
    if (!on) p.Line({22, 74}, {74, 22}, 7, kRed);
}

}  // namespace

// Each call paints a complete new set; sharing comes from passing the returned pointer around.
std::shared_ptr<const HudArt> HudArt::Make() {
    auto art = std::make_shared<HudArt>();
    // The border of 40 exceeds the corner radius of 36, so slicing keeps the round corners whole
    // and stretches the 16 pixels between them.
    art->panel = Paint(
        "hud panel", 96, 96,
        [](Painter& p) {
            p.GradientRoundRect({0, 0}, {96, 96}, 36, Color::White(), Color{0.86f, 0.86f, 0.86f, 1});
        },
        eng::Vec4(40));
    // AddBar shows this frame at 440 by 44, its painted height, so the slices stretch sideways
    // only.
    art->barFrame = Paint(
        "hud bar frame", 64, 44,
        [](Painter& p) {
            p.FillRoundRect({0, 0}, {64, 44}, 22, Color{0.10f, 0.08f, 0.07f, 0.85f});
            p.FillRoundRect({3, 24}, {61, 41}, 14, Color{1, 1, 1, 0.08f});
        },
        eng::Vec4(24, 20, 24, 20));
    art->barFill =
        Paint("hud bar fill", static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y), PaintBarFill);
    art->star = Paint("hud star", 64, 64, PaintStar);
    art->clock = Paint("hud clock", 64, 64, PaintClock);
    art->sparkle = Paint("hud sparkle", 64, 64, PaintSparkle);
    art->ring = Paint("hud ring", 128, 128, PaintRing);
    art->wheel =
        Paint("hud wheel", static_cast<int>(kWheelSize.x), static_cast<int>(kWheelSize.y), PaintWheel);
    art->pointer = Paint("hud pointer", static_cast<int>(kPointerSize.x), static_cast<int>(kPointerSize.y),
                         PaintPointer);
    for (int i = 0; i < 4; ++i)
        art->props[i] =
            Paint("hud prop " + std::to_string(i + 1), 96, 96, [i](Painter& p) { PaintProp(p, i + 1); });
    for (int t = 0; t < 3; ++t)
        for (int on = 0; on < 2; ++on)
            art->toggles[t][on] = Paint("hud toggle " + std::to_string(t) + (on ? " on" : " off"), 96, 96,
                                        [t, on](Painter& p) { PaintToggle(p, t, on == 1); });
    return art;
}
