#include "game/scene/FaceArt.h"

#include <cmath>
#include <vector>

namespace {

constexpr eng::Color kIvory{0.98f, 0.96f, 0.90f, 1};
constexpr eng::Color kIvoryEdge{0.86f, 0.83f, 0.74f, 1};
constexpr eng::Color kGreen{0.09f, 0.50f, 0.30f, 1};
constexpr eng::Color kRed{0.80f, 0.13f, 0.12f, 1};
constexpr eng::Color kBlue{0.12f, 0.28f, 0.62f, 1};
constexpr eng::Color kInk{0.10f, 0.12f, 0.20f, 1};
constexpr eng::Color kJade{0.10f, 0.42f, 0.33f, 1};
constexpr eng::Color kGold{0.93f, 0.72f, 0.20f, 1};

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
        default:
            return {{0.24f, 0.2f}, {0.5f, 0.2f},  {0.76f, 0.2f}, {0.24f, 0.5f}, {0.5f, 0.5f},
                    {0.76f, 0.5f}, {0.24f, 0.8f}, {0.5f, 0.8f},  {0.76f, 0.8f}};
    }
}

eng::Color DotColour(int n, int i) {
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

}  // namespace

void FaceArt::Solid(const Cell& c, const eng::Color& colour) {
    p_.FillRect(c.min, c.max, colour);
}

void FaceArt::Ground(const Cell& c) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, Lighter(kIvory, 0.3f), kIvory);
    p_.StrokeRoundRect(c.min + s * 0.045f, c.max - s * 0.045f, s.x * 0.09f, s.x * 0.018f, kIvoryEdge);
}

void FaceArt::Dot(const eng::Vec2& centre, float r, const eng::Color& colour) {
    p_.FillCircle(centre, r, colour);
    p_.FillCircle(centre, r * 0.72f, kIvory);
    p_.FillCircle(centre, r * 0.56f, colour);
    p_.FillCircle(centre, r * 0.22f, kIvory);
    p_.FillCircle(centre - eng::Vec2(r * 0.28f), r * 0.12f, Lighter(colour, 0.6f));
}

void FaceArt::Dots(const Cell& c, int n) {
    Ground(c);
    const std::vector<eng::Vec2> at = DotLayout(n);
    const float r = c.Size().x * (n == 1   ? 0.36f
                                  : n <= 4 ? 0.17f
                                  : n <= 6 ? 0.14f
                                  : n == 9 ? 0.115f
                                           : 0.105f);
    for (size_t i = 0; i < at.size(); ++i) Dot(c.At(at[i].x, at[i].y), r, DotColour(n, static_cast<int>(i)));
    if (n == 1) {
        // The one of dots is a large rosette.
        const eng::Vec2 m = c.At(0.5f, 0.5f);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 45.0f * eng::kDegToRad;
            p_.FillCircle(m + eng::Vec2(std::cos(a), std::sin(a)) * r * 0.64f, r * 0.1f, kGreen);
        }
    }
}

void FaceArt::Stick(const eng::Vec2& centre, float height, float width, const eng::Color& colour) {
    const eng::Vec2 half(width * 0.5f, height * 0.5f);
    p_.FillRoundRect(centre - half, centre + half, width * 0.45f, colour);
    p_.FillRoundRect(centre - half + eng::Vec2(width * 0.22f, height * 0.06f),
                     centre + eng::Vec2(-width * 0.05f, half.y - height * 0.06f), width * 0.1f,
                     Lighter(colour, 0.35f));
    // Joints at the ends and the middle.
    for (float t : {-0.5f, 0.0f, 0.5f}) {
        const eng::Vec2 j = centre + eng::Vec2(0, t * (height - width * 0.4f));
        p_.FillRoundRect(j - eng::Vec2(width * 0.62f, width * 0.13f),
                         j + eng::Vec2(width * 0.62f, width * 0.13f), width * 0.12f, colour);
    }
}

void FaceArt::Bird(const Cell& c) {
    // The one of bamboo: a little green bird with a red crest standing on a stalk.
    const eng::Vec2 s = c.Size();
    const eng::Vec2 body = c.At(0.52f, 0.5f);
    for (int k = 0; k < 5; ++k) {  // tail fan
        const float a = (200.0f + 22.0f * static_cast<float>(k)) * eng::kDegToRad;
        const eng::Vec2 tip = body + eng::Vec2(std::cos(a), -std::sin(a)) * s.x * 0.42f;
        p_.Line(body, tip, s.x * 0.07f, k % 2 ? kBlue : kGreen);
        p_.FillCircle(tip, s.x * 0.055f, kRed);
    }
    p_.FillEllipse(body, {s.x * 0.22f, s.x * 0.15f}, -20, kGreen);
    p_.FillEllipse(body + eng::Vec2(s.x * 0.02f, s.x * 0.03f), {s.x * 0.12f, s.x * 0.07f}, -20,
                   Lighter(kGreen, 0.45f));
    const eng::Vec2 head = body + eng::Vec2(s.x * 0.18f, -s.y * 0.13f);
    p_.FillCircle(head, s.x * 0.09f, kGreen);
    p_.FillCircle(head + eng::Vec2(s.x * 0.03f, -s.x * 0.01f), s.x * 0.022f, kInk);
    p_.FillPolygon({head + eng::Vec2(s.x * 0.08f, -s.x * 0.02f), head + eng::Vec2(s.x * 0.19f, s.x * 0.02f),
                    head + eng::Vec2(s.x * 0.08f, s.x * 0.04f)},
                   kGold);
    p_.FillPolygon({head + eng::Vec2(-s.x * 0.04f, -s.x * 0.07f), head + eng::Vec2(s.x * 0.0f, -s.x * 0.2f),
                    head + eng::Vec2(s.x * 0.04f, -s.x * 0.07f)},
                   kRed);
    p_.Line(c.At(0.38f, 0.88f), c.At(0.72f, 0.88f), s.x * 0.05f, kInk);
    p_.Line(body + eng::Vec2(0, s.x * 0.12f), c.At(0.5f, 0.88f), s.x * 0.03f, kGold);
    p_.Line(body + eng::Vec2(s.x * 0.07f, s.x * 0.12f), c.At(0.6f, 0.88f), s.x * 0.03f, kGold);
}

void FaceArt::Bamboo(const Cell& c, int n) {
    Ground(c);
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
    const float w = s.x * (n == 8 ? 0.12f : 0.14f);
    for (const Place& p : at) {
        const eng::Color colour =
            p.red ? kRed : (n == 9 || n == 6 ? ((p.u < 0.4f) ? kGreen : kBlue) : kGreen);
        Stick(c.At(p.u, p.v), s.y * h, w, p.red ? kRed : colour);
    }
}

void FaceArt::Characters(const Cell& c, int n) {
    Ground(c);
    const eng::Vec2 s = c.Size();
    text_(p_, kNumerals[n - 1], c.At(0.5f, 0.3f), s.x * 0.5f, kInk, true);
    text_(p_, "萬", c.At(0.5f, 0.7f), s.x * 0.58f, kRed, true);
}

void FaceArt::Wind(const Cell& c, int i) {
    Ground(c);
    static const char* kNames[4] = {"東", "北", "南", "西"};
    text_(p_, kNames[i], c.At(0.5f, 0.5f), c.Size().x * 0.72f, kInk, true);
}

void FaceArt::Dragon(const Cell& c, int i) {
    Ground(c);
    const eng::Vec2 s = c.Size();
    if (i == 1) {
        text_(p_, "發", c.At(0.5f, 0.5f), s.x * 0.74f, kGreen, true);
    } else if (i == 2) {
        text_(p_, "中", c.At(0.5f, 0.5f), s.x * 0.78f, kRed, true);
    } else {
        // The white dragon: an empty blue frame.
        const eng::Vec2 m = s * eng::Vec2(0.2f, 0.17f);
        p_.StrokeRoundRect(c.min + m, c.max - m, s.x * 0.05f, s.x * 0.07f, kBlue);
        p_.StrokeRoundRect(c.min + m * 1.6f, c.max - m * 1.6f, s.x * 0.03f, s.x * 0.025f, kBlue);
    }
}

void FaceArt::Blossom(const eng::Vec2& centre, float r, const eng::Color& petal, int petals) {
    for (int k = 0; k < petals; ++k) {
        const float a =
            (static_cast<float>(k) * 360.0f / static_cast<float>(petals) - 90.0f) * eng::kDegToRad;
        p_.FillEllipse(centre + eng::Vec2(std::cos(a), std::sin(a)) * r * 0.55f, {r * 0.45f, r * 0.28f},
                       a * eng::kRadToDeg, petal);
    }
    p_.FillCircle(centre, r * 0.22f, kGold);
}

void FaceArt::Corner(const Cell& c, int k, const eng::Color& colour) {
    static const char* kDigits[4] = {"1", "2", "3", "4"};
    text_(p_, kDigits[k - 1], c.At(0.8f, 0.14f), c.Size().x * 0.2f, colour, true);
}

void FaceArt::Flower(const Cell& c, int k) {
    Ground(c);
    static const char* kNames[4] = {"梅", "蘭", "竹", "菊"};
    static const eng::Color kPetals[4] = {
        {0.92f, 0.45f, 0.6f, 1}, {0.55f, 0.4f, 0.8f, 1}, kGreen, {0.95f, 0.7f, 0.15f, 1}};
    const eng::Vec2 s = c.Size();
    Blossom(c.At(0.5f, 0.33f), s.x * 0.3f, kPetals[k - 1], k == 3 ? 3 : (k == 4 ? 10 : 5));
    text_(p_, kNames[k - 1], c.At(0.5f, 0.74f), s.x * 0.44f, kRed, true);
    Corner(c, k, kRed);
}

void FaceArt::Season(const Cell& c, int k) {
    Ground(c);
    static const char* kNames[4] = {"春", "夏", "秋", "冬"};
    static const eng::Color kTints[4] = {
        {0.3f, 0.65f, 0.3f, 1}, {0.9f, 0.45f, 0.1f, 1}, {0.75f, 0.35f, 0.1f, 1}, kBlue};
    const eng::Vec2 s = c.Size();
    const eng::Vec2 sun = c.At(0.5f, 0.3f);
    p_.FillCircle(sun, s.x * 0.2f, Lighter(kTints[k - 1], 0.35f));
    p_.StrokeCircle(sun, s.x * 0.26f, s.x * 0.03f, kTints[k - 1]);
    text_(p_, kNames[k - 1], c.At(0.5f, 0.72f), s.x * 0.46f, kTints[k - 1], true);
    Corner(c, k, kBlue);
}

void FaceArt::Gift(const Cell& c, const std::string& word, float wordSize) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, {1.0f, 0.93f, 0.6f, 1}, {0.98f, 0.78f, 0.3f, 1});
    const eng::Vec2 lo = c.At(0.18f, 0.38f), hi = c.At(0.82f, 0.82f);
    p_.FillRoundRect(lo, hi, s.x * 0.05f, kRed);
    p_.FillRoundRect(c.At(0.14f, 0.3f), c.At(0.86f, 0.42f), s.x * 0.04f, Lighter(kRed, 0.15f));
    p_.FillRect(c.At(0.44f, 0.3f), c.At(0.56f, 0.82f), kGold);
    p_.FillEllipse(c.At(0.38f, 0.24f), {s.x * 0.13f, s.x * 0.07f}, 25, kGold);
    p_.FillEllipse(c.At(0.62f, 0.24f), {s.x * 0.13f, s.x * 0.07f}, -25, kGold);
    p_.FillCircle(c.At(0.5f, 0.28f), s.x * 0.06f, Lighter(kGold, 0.2f));
    text_(p_, word, c.At(0.5f, 0.62f), s.x * wordSize, kIvory, true);
}

void FaceArt::Back(const Cell& c) {
    const eng::Vec2 s = c.Size();
    p_.GradientRoundRect(c.min, c.max, s.x * 0.12f, Lighter(kJade, 0.2f), kJade);
    p_.StrokeRoundRect(c.min + s * 0.08f, c.max - s * 0.08f, s.x * 0.06f, s.x * 0.02f, Lighter(kJade, 0.35f));
    Blossom(c.At(0.5f, 0.5f), s.x * 0.2f, Lighter(kJade, 0.3f), 6);
}
