/*
 * Paints tile faces, piece by piece, into cells given in pixels with y pointing down. A numbered,
 * wind, dragon, flower or season face goes through three steps in a fixed order: Ground lays the
 * ivory, the Art method draws the picture inside ArtCell, and Mark adds the corner index on top.
 * The gift and the back paint their own grounds and skip the mark. The look and the palette
 * derived from it are fixed in the constructor and shared by these methods. Sizes are fractions of
 * the cell, mostly of its width, so the same code serves different texture sizes.
 */
#include "game/scene/FaceArt.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr eng::Color kIvory{0.98f, 0.96f, 0.90f, 1};
constexpr eng::Color kJade{0.10f, 0.42f, 0.33f, 1};
constexpr eng::Color kGold{0.93f, 0.72f, 0.20f, 1};

// Moves each channel the fraction k of the way to white and keeps alpha: 0.2 with k = 0.35 becomes
// 0.2 + 0.8 * 0.35 = 0.48.
eng::Color Lighter(const eng::Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Positions of n items in the usual arrangements, in unit cell coordinates.
std::vector<eng::Vec2> DotLayout(int n) {
    switch (n) {
        case 1:
            return {{0.5f, 0.5f}};
        case 2:
            return {{0.5f, 0.29f}, {0.5f, 0.71f}};
        case 3:
            return {{0.27f, 0.23f}, {0.5f, 0.5f}, {0.73f, 0.77f}};
        case 4:
            return {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
        case 5:
            return {{0.28f, 0.26f}, {0.72f, 0.26f}, {0.5f, 0.5f}, {0.28f, 0.74f}, {0.72f, 0.74f}};
        case 6:
            return {{0.3f, 0.22f}, {0.7f, 0.22f}, {0.3f, 0.52f}, {0.7f, 0.52f}, {0.3f, 0.8f}, {0.7f, 0.8f}};
        case 7:
            return {{0.24f, 0.16f}, {0.5f, 0.27f}, {0.76f, 0.38f}, {0.3f, 0.6f},
                    {0.7f, 0.6f},   {0.3f, 0.83f}, {0.7f, 0.83f}};
        case 8:
            return {{0.3f, 0.16f}, {0.7f, 0.16f}, {0.3f, 0.39f}, {0.7f, 0.39f},
                    {0.3f, 0.62f}, {0.7f, 0.62f}, {0.3f, 0.85f}, {0.7f, 0.85f}};
        // Nine, in three rows of three. Other values of n land here too, as they do in DotHue.
        default:
            return {{0.24f, 0.2f}, {0.5f, 0.2f},  {0.76f, 0.2f}, {0.24f, 0.5f}, {0.5f, 0.5f},
                    {0.76f, 0.5f}, {0.24f, 0.8f}, {0.5f, 0.8f},  {0.76f, 0.8f}};
    }
}

using Hue = FaceArt::Hue;

// The index i follows the order of the points in DotLayout, so the two must change together. For n
// = 5, point 2 is the centre and red, while points 0 and 4 are opposite corners and blue.
Hue DotHue(int n, int i) {
    constexpr Hue kRed = Hue::Red, kGreen = Hue::Green, kBlue = Hue::Blue;
    switch (n) {
        case 1:
            return kRed;
        case 2:
            return i == 0 ? kGreen : kBlue;
        case 3:
            return i == 0 ? kBlue : (i == 1 ? kRed : kGreen);
        case 4:
            return (i == 0 || i == 3) ? kBlue : kGreen;
        case 5:
            return i == 2 ? kRed : ((i == 0 || i == 4) ? kBlue : kGreen);
        case 6:
            return i < 2 ? kGreen : kRed;
        case 7:
            return i < 3 ? kGreen : kRed;
        case 8:
            return kBlue;
        default:
            return i < 3 ? kBlue : (i < 6 ? kRed : kGreen);
    }
}

const char* kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* kDigits[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The suits' colours: traditional; told apart by lightness too for colour-blind players (blue, orange
// and a dark bluish green); darker and stronger in high contrast.
}  // namespace

// The two options stack: the safe hues are put in first, then contrast darkens whatever is there.
// Safe red 0.88 becomes 0.88 * 0.78 = 0.686.
FaceArt::Palette FaceArt::PaletteFor(const Look& look) {
    FaceArt::Palette p;
    if (look.safeSuits) {
        p.green = {0.0f, 0.42f, 0.36f, 1};
        p.red = {0.88f, 0.40f, 0.0f, 1};
        p.blue = {0.0f, 0.30f, 0.66f, 1};
    }
    if (look.contrast) {
        const auto deepen = [](const eng::Color& c) {
            return eng::Color{c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, 1};
        };
        p.green = deepen(p.green);
        // Without the safe hues, red is not scaled but replaced by a pure one with no green or
        // blue in it.
        p.red = look.safeSuits ? deepen(p.red) : eng::Color{0.74f, 0.0f, 0.0f, 1};
        p.blue = deepen(p.blue);
        p.ink = {0, 0, 0, 1};
        p.edge = {0.22f, 0.18f, 0.12f, 1};
        p.edgeWidth = 0.04f;
    }
    return p;
}

// The painter is held by reference and must outlive this object. The palette is worked out once,
// so another look needs another FaceArt.
FaceArt::FaceArt(eng::Painter& painter, TextDrawer text, const Look& look)
    : p_(painter), text_(std::move(text)), look_(look), pal_(PaletteFor(look)) {}

void FaceArt::Solid(const Cell& c, const eng::Color& colour) {
    p_.FillRect(c.min, c.max, colour);
}

// Covers the whole cell, so it has to come before the picture. The border's width comes from the
// palette: on a cell 100 pixels wide it is 1.8 pixels, or 4 in high contrast.
void FaceArt::Ground(const Cell& c) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, Lighter(kIvory, 0.3f), kIvory);
    p_.StrokeRoundRect(c.min + s * 0.045f, c.max - s * 0.045f, s.x * 0.09f, s.x * pal_.edgeWidth, pal_.edge);
}

eng::Color FaceArt::Colour(Hue h) const {
    return h == Hue::Red ? pal_.red : (h == Hue::Green ? pal_.green : pal_.blue);
}

// Rings come from painting smaller discs over larger ones: colour to r, ivory to 0.72 r, colour
// again to 0.56 r. Changing the order would bury the inner ones.
void FaceArt::Dot(const eng::Vec2& centre, float r, Hue hue) {
    const eng::Color colour = Colour(hue);
    p_.FillCircle(centre, r, colour);
    p_.FillCircle(centre, r * 0.72f, kIvory);
    p_.FillCircle(centre, r * 0.56f, colour);
    if (look_.safeSuits && hue == Hue::Red) {
        // The hues by shape as well: red dots carry a cross, blue ones a diamond, green ones a dot.
        p_.Line(centre - eng::Vec2(r * 0.4f, 0), centre + eng::Vec2(r * 0.4f, 0), r * 0.2f, kIvory);
        p_.Line(centre - eng::Vec2(0, r * 0.4f), centre + eng::Vec2(0, r * 0.4f), r * 0.2f, kIvory);
    } else if (look_.safeSuits && hue == Hue::Blue) {
        const float d = r * 0.38f;
        p_.FillPolygon({centre + eng::Vec2(0, -d), centre + eng::Vec2(d, 0), centre + eng::Vec2(0, d),
                        centre + eng::Vec2(-d, 0)},
                       kIvory);
    } else {
        p_.FillCircle(centre, r * 0.22f, kIvory);
    }
    // A small highlight towards the upper left, painted last so the centre mark can't cover it.
    p_.FillCircle(centre - eng::Vec2(r * 0.28f), r * 0.12f, Lighter(colour, 0.6f));
}

void FaceArt::DotsArt(const Cell& c, int n) {
    const std::vector<eng::Vec2> at = DotLayout(n);
    // The radius shrinks as the dots crowd. Seven and eight get smaller dots than nine because
    // their closest rows are 0.23 of the height apart, against 0.3 for nine. On a cell 100 pixels
    // wide a single dot has radius 36 and each of nine 11.5.
    const float r = c.Size().x * (n == 1   ? 0.36f
                                  : n <= 4 ? 0.17f
                                  : n <= 6 ? 0.14f
                                  : n == 9 ? 0.115f
                                           : 0.105f);
    for (size_t i = 0; i < at.size(); ++i) Dot(c.At(at[i].x, at[i].y), r, DotHue(n, static_cast<int>(i)));
    if (n == 1) {
        // The one of dots is a large rosette.
        const eng::Vec2 m = c.At(0.5f, 0.5f);
        // Eight green beads, 45 degrees apart, sit on the ivory ring that Dot has just painted:
        // 0.64 r is midway between its edges at 0.56 r and 0.72 r.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 45.0f * eng::kDegToRad;
            p_.FillCircle(m + eng::Vec2(std::cos(a), std::sin(a)) * r * 0.64f, r * 0.1f, pal_.green);
        }
    }
}

void FaceArt::Stick(const eng::Vec2& centre, float height, float width, const eng::Color& colour) {
    const eng::Vec2 half(width * 0.5f, height * 0.5f);
    p_.FillRoundRect(centre - half, centre + half, width * 0.45f, colour);
    // A lighter strip left of the middle, from 0.28 to 0.05 of the width off the centre line,
    // makes the stick look round.
    p_.FillRoundRect(centre - half + eng::Vec2(width * 0.22f, height * 0.06f),
                     centre + eng::Vec2(-width * 0.05f, half.y - height * 0.06f), width * 0.1f,
                     Lighter(colour, 0.35f));
    // Joints at the ends and the middle.
    for (float t : {-0.5f, 0.0f, 0.5f}) {
        // The end joints are pulled in by 0.2 of the width. Being 0.13 of it in half height, they
        // stay within the stick's length, while sideways they stand out by 0.12 on each side.
        const eng::Vec2 j = centre + eng::Vec2(0, t * (height - width * 0.4f));
        p_.FillRoundRect(j - eng::Vec2(width * 0.62f, width * 0.13f),
                         j + eng::Vec2(width * 0.62f, width * 0.13f), width * 0.12f, colour);
    }
}

void FaceArt::Bird(const Cell& c) {
    // The one of bamboo: a little green bird with a red crest standing on a stalk.
    const eng::Vec2 s = c.Size();
    const eng::Vec2 body = c.At(0.52f, 0.5f);
    // Five feathers from 200 to 288 degrees. The sine is negated because y points down, so the fan
    // opens from the left round to below the body. It is drawn first so that the body covers the
    // feathers' roots.
    for (int k = 0; k < 5; ++k) {  // tail fan
        const float a = (200.0f + 22.0f * static_cast<float>(k)) * eng::kDegToRad;
        const eng::Vec2 tip = body + eng::Vec2(std::cos(a), -std::sin(a)) * s.x * 0.42f;
        p_.Line(body, tip, s.x * 0.07f, k % 2 ? pal_.blue : pal_.green);
        p_.FillCircle(tip, s.x * 0.055f, pal_.red);
    }
    p_.FillEllipse(body, {s.x * 0.22f, s.x * 0.15f}, -20, pal_.green);
    p_.FillEllipse(body + eng::Vec2(s.x * 0.02f, s.x * 0.03f), {s.x * 0.12f, s.x * 0.07f}, -20,
                   Lighter(pal_.green, 0.45f));
    // The eye, beak and crest below are all placed from the head, so moving this point moves them
    // together.
    const eng::Vec2 head = body + eng::Vec2(s.x * 0.18f, -s.y * 0.13f);
    p_.FillCircle(head, s.x * 0.09f, pal_.green);
    p_.FillCircle(head + eng::Vec2(s.x * 0.03f, -s.x * 0.01f), s.x * 0.022f, pal_.ink);
    p_.FillPolygon({head + eng::Vec2(s.x * 0.08f, -s.x * 0.02f), head + eng::Vec2(s.x * 0.19f, s.x * 0.02f),
                    head + eng::Vec2(s.x * 0.08f, s.x * 0.04f)},
                   kGold);
    p_.FillPolygon({head + eng::Vec2(-s.x * 0.04f, -s.x * 0.07f), head + eng::Vec2(s.x * 0.0f, -s.x * 0.2f),
                    head + eng::Vec2(s.x * 0.04f, -s.x * 0.07f)},
                   pal_.red);
    // The perch and the legs share the height 0.88, so the feet end on the perch.
    p_.Line(c.At(0.38f, 0.88f), c.At(0.72f, 0.88f), s.x * 0.05f, pal_.ink);
    p_.Line(body + eng::Vec2(0, s.x * 0.12f), c.At(0.5f, 0.88f), s.x * 0.03f, kGold);
    p_.Line(body + eng::Vec2(s.x * 0.07f, s.x * 0.12f), c.At(0.6f, 0.88f), s.x * 0.03f, kGold);
}

// Works in two passes: the switch lists the sticks' places and sets their height h, then the loop
// draws them all. One is the bird and returns early; values outside 1 to 8 are drawn as nine.
void FaceArt::BambooArt(const Cell& c, int n) {
    if (n == 1) {
        Bird(c);
        return;
    }
    const eng::Vec2 s = c.Size();
    struct Place {
        float u, v;
        bool red;
    };
    std::vector<Place> at;
    // Adds one stick for each u at height v. The red flag holds for the whole row, which is why
    // the nine adds its middle column by separate calls.
    const auto row = [&](float v, std::initializer_list<float> us, bool red = false) {
        for (float u : us) at.push_back({u, v, red});
    };
    float h = 0.3f;
    switch (n) {
        case 2:
            row(0.3f, {0.5f}), row(0.7f, {0.5f});
            h = 0.34f;
            break;
        case 3:
            row(0.3f, {0.5f}), row(0.7f, {0.3f, 0.7f});
            h = 0.34f;
            break;
        case 4:
            row(0.3f, {0.3f, 0.7f}), row(0.7f, {0.3f, 0.7f});
            h = 0.34f;
            break;
        case 5:
            row(0.3f, {0.25f, 0.75f}), row(0.5f, {0.5f}, true), row(0.7f, {0.25f, 0.75f});
            h = 0.3f;
            break;
        case 6:
            row(0.3f, {0.22f, 0.5f, 0.78f}), row(0.7f, {0.22f, 0.5f, 0.78f});
            h = 0.34f;
            break;
        case 7:
            row(0.17f, {0.5f}, true), row(0.5f, {0.22f, 0.5f, 0.78f}), row(0.82f, {0.22f, 0.5f, 0.78f});
            h = 0.26f;
            break;
        case 8:
            row(0.3f, {0.17f, 0.39f, 0.61f, 0.83f}), row(0.7f, {0.17f, 0.39f, 0.61f, 0.83f});
            h = 0.34f;
            break;
        default:
            for (float v : {0.2f, 0.5f, 0.8f}) row(v, {0.22f, 0.78f}), row(v, {0.5f}, true);
            h = 0.26f;
            break;
    }
    // Eight has four sticks abreast, 0.22 of the width apart, so they are slimmer to keep their
    // joints from touching.
    const float w = s.x * (n == 8 ? 0.12f : 0.14f);
    for (const Place& p : at) {
        // A flagged stick is red. Otherwise only six and nine mix hues: the left column at u =
        // 0.22 is green and the columns further right are blue. The other counts are green.
        const Hue hue =
            p.red ? Hue::Red : (n == 9 || n == 6 ? ((p.u < 0.4f) ? Hue::Green : Hue::Blue) : Hue::Green);
        // Inside the loop this point hides the list of the same name.
        const eng::Vec2 at = c.At(p.u, p.v);
        Stick(at, s.y * h, w, Colour(hue));
        // Green sticks stay plain, and that itself tells them from the other two once those carry
        // shapes.
        if (!look_.safeSuits || hue == Hue::Green) continue;
        // Shape for the hue: a diamond on a red stick, a bead on a blue one.
        const float d = w * 0.3f;
        if (hue == Hue::Red)
            p_.FillPolygon({at + eng::Vec2(0, -d * 1.4f), at + eng::Vec2(d, 0), at + eng::Vec2(0, d * 1.4f),
                            at + eng::Vec2(-d, 0)},
                           kIvory);
        else
            p_.FillCircle(at, d * 0.8f, kIvory);
    }
}

// Here n must be 1 to 9, since it indexes the numerals directly without a fallback.
void FaceArt::CharactersArt(const Cell& c, int n) {
    const eng::Vec2 s = c.Size();
    text_(p_, kNumerals[n - 1], c.At(0.5f, 0.3f), s.x * 0.5f, pal_.ink, true);
    text_(p_, "萬", c.At(0.5f, 0.7f), s.x * 0.58f, pal_.red, true);
}

// The names run east, north, south, west, which is not the compass round. The initials in Wind use
// the same order and must stay in step with it.
void FaceArt::WindArt(const Cell& c, int i) {
    static const char* kNames[4] = {"東", "北", "南", "西"};
    text_(p_, kNames[i], c.At(0.5f, 0.5f), c.Size().x * 0.72f, pal_.ink, true);
}

// Any i other than 1 or 2 draws the white dragon.
void FaceArt::DragonArt(const Cell& c, int i) {
    const eng::Vec2 s = c.Size();
    if (i == 1) {
        text_(p_, "發", c.At(0.5f, 0.5f), s.x * 0.74f, pal_.green, true);
    } else if (i == 2) {
        text_(p_, "中", c.At(0.5f, 0.5f), s.x * 0.78f, pal_.red, true);
    } else {
        // The white dragon: an empty blue frame.
        const eng::Vec2 m = s * eng::Vec2(0.2f, 0.17f);
        // Both frames are inset by a share of each side, so they keep the cell's proportions: 0.2
        // of the width for the outer one and 0.2 * 1.6 = 0.32 for the thin inner one.
        p_.StrokeRoundRect(c.min + m, c.max - m, s.x * 0.05f, s.x * 0.07f, pal_.blue);
        p_.StrokeRoundRect(c.min + m * 1.6f, c.max - m * 1.6f, s.x * 0.03f, s.x * 0.025f, pal_.blue);
    }
}

// Petals start straight up, hence the -90 with y pointing down, and each is turned to lie along
// its own direction. Centred at 0.55 r with a half length of 0.45 r, they reach exactly r.
void FaceArt::Blossom(const eng::Vec2& centre, float r, const eng::Color& petal, int petals) {
    for (int k = 0; k < petals; ++k) {
        const float a =
            (static_cast<float>(k) * 360.0f / static_cast<float>(petals) - 90.0f) * eng::kDegToRad;
        p_.FillEllipse(centre + eng::Vec2(std::cos(a), std::sin(a)) * r * 0.55f, {r * 0.45f, r * 0.28f},
                       a * eng::kRadToDeg, petal);
    }
    p_.FillCircle(centre, r * 0.22f, kGold);
}

// A number at the top right, drawn by flowers and seasons only when marks are off, as Mark
// otherwise shows the same number at the top left.
void FaceArt::Corner(const Cell& c, int k, const eng::Color& colour) {
    static const char* kDigits[4] = {"1", "2", "3", "4"};
    text_(p_, kDigits[k - 1], c.At(0.8f, 0.14f), c.Size().x * 0.2f, colour, true);
}

void FaceArt::FlowerArt(const Cell& c, int k) {
    static const char* kNames[4] = {"梅", "蘭", "竹", "菊"};
    // Not static, unlike the names, because the third entry depends on this object's palette.
    const eng::Color kPetals[4] = {
        {0.92f, 0.45f, 0.6f, 1}, {0.55f, 0.4f, 0.8f, 1}, pal_.green, {0.95f, 0.7f, 0.15f, 1}};
    const eng::Vec2 s = c.Size();
    // The petal count tells the flowers apart too: three for the third, ten for the fourth and
    // five for the first two.
    Blossom(c.At(0.5f, 0.33f), s.x * 0.3f, kPetals[k - 1], k == 3 ? 3 : (k == 4 ? 10 : 5));
    text_(p_, kNames[k - 1], c.At(0.5f, 0.74f), s.x * 0.44f, pal_.red, true);
    if (!look_.marks) Corner(c, k, pal_.red);
}

// Laid out like a flower, with a ringed sun in place of the blossom. The fourth tint is the
// palette's blue, so only that one follows the look. Here k runs from 1 to 4.
void FaceArt::SeasonArt(const Cell& c, int k) {
    static const char* kNames[4] = {"春", "夏", "秋", "冬"};
    const eng::Color kTints[4] = {
        {0.3f, 0.65f, 0.3f, 1}, {0.9f, 0.45f, 0.1f, 1}, {0.75f, 0.35f, 0.1f, 1}, pal_.blue};
    const eng::Vec2 s = c.Size();
    const eng::Vec2 sun = c.At(0.5f, 0.3f);
    p_.FillCircle(sun, s.x * 0.2f, Lighter(kTints[k - 1], 0.35f));
    p_.StrokeCircle(sun, s.x * 0.26f, s.x * 0.03f, kTints[k - 1]);
    text_(p_, kNames[k - 1], c.At(0.5f, 0.72f), s.x * 0.46f, kTints[k - 1], true);
    if (!look_.marks) Corner(c, k, pal_.blue);
}

void FaceArt::Gift(const Cell& c, const std::string& word, float wordSize) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, {1.0f, 0.93f, 0.6f, 1}, {0.98f, 0.78f, 0.3f, 1});
    const eng::Vec2 lo = c.At(0.18f, 0.38f), hi = c.At(0.82f, 0.82f);
    p_.FillRoundRect(lo, hi, s.x * 0.05f, pal_.red);
    p_.FillRoundRect(c.At(0.14f, 0.3f), c.At(0.86f, 0.42f), s.x * 0.04f, Lighter(pal_.red, 0.15f));
    p_.FillRect(c.At(0.44f, 0.3f), c.At(0.56f, 0.82f), kGold);
    p_.FillEllipse(c.At(0.38f, 0.24f), {s.x * 0.13f, s.x * 0.07f}, 25, kGold);
    p_.FillEllipse(c.At(0.62f, 0.24f), {s.x * 0.13f, s.x * 0.07f}, -25, kGold);
    p_.FillCircle(c.At(0.5f, 0.28f), s.x * 0.06f, Lighter(kGold, 0.2f));
    text_(p_, word, c.At(0.5f, 0.62f), s.x * wordSize, kIvory, true);
}

// Uses only fixed colours, so the back is the same in every look.
void FaceArt::Back(const Cell& c) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, Lighter(kJade, 0.2f), kJade);
    p_.StrokeRoundRect(c.min + s * 0.08f, c.max - s * 0.08f, s.x * 0.06f, s.x * 0.02f, Lighter(kJade, 0.35f));
    Blossom(c.At(0.5f, 0.5f), s.x * 0.2f, Lighter(kJade, 0.3f), 6);
}

// With marks on, the picture gets the part from 0.17 to 0.95 of each side. On a 100 pixel width
// that is 17 to 95, so the art shrinks to 78 percent without knowing about the mark.
FaceArt::Cell FaceArt::ArtCell(const Cell& c) const {
    if (!look_.marks) return c;
    // The picture steps down and right a little, leaving the top-left corner to the mark.
    return {c.At(0.17f, 0.17f), c.At(0.95f, 0.95f)};
}

void FaceArt::Mark(const Cell& c, const char* text, const eng::Color& colour) {
    if (!look_.marks) return;
    // Inside the face's border, clear of the picture below and right of it.
    const float size = c.Size().x * (std::char_traits<char>::length(text) > 1 ? 0.18f : 0.22f);
    text_(p_, text, c.At(0.165f, 0.125f), size, colour, true);
}

// Here n is 1 to 9. DotsArt has a fallback for other values, but the digit lookup for the mark
// does not.
void FaceArt::Dots(const Cell& c, int n) {
    Ground(c);
    DotsArt(ArtCell(c), n);
    Mark(c, kDigits[n - 1], pal_.blue);
}

void FaceArt::Bamboo(const Cell& c, int n) {
    Ground(c);
    BambooArt(ArtCell(c), n);
    Mark(c, kDigits[n - 1], pal_.green);
}

void FaceArt::Characters(const Cell& c, int n) {
    Ground(c);
    CharactersArt(ArtCell(c), n);
    Mark(c, kDigits[n - 1], pal_.red);
}

void FaceArt::Wind(const Cell& c, int i) {
    static const char* kInitials[4] = {"E", "N", "S", "W"};
    Ground(c);
    WindArt(ArtCell(c), i);
    Mark(c, kInitials[i], pal_.ink);
}

void FaceArt::Dragon(const Cell& c, int i) {
    // The empty first entry lets i, which starts at 1, index the table directly.
    static const char* kInitials[4] = {"", "G", "R", "Wh"};
    Ground(c);
    DragonArt(ArtCell(c), i);
    Mark(c, kInitials[i], i == 1 ? pal_.green : (i == 2 ? pal_.red : pal_.blue));
}

void FaceArt::Flower(const Cell& c, int k) {
    Ground(c);
    FlowerArt(ArtCell(c), k);
    Mark(c, kDigits[k - 1], pal_.red);
}

void FaceArt::Season(const Cell& c, int k) {
    Ground(c);
    SeasonArt(ArtCell(c), k);
    Mark(c, kDigits[k - 1], pal_.blue);
}
