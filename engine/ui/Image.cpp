/*
 * Turns a sprite or a plain colour into canvas vertices. PopulateMesh works out one Frame, sets
 * its texture and hands it to the builder for the current type. The simple and filled builders
 * place vertices through Frame::At, which cuts position and texture by the same fractions, so a
 * partial fill crops the sprite instead of squashing it. Slicing builds its own grid, because
 * there position and texture scale differently.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace eng {

// Where the sprite is drawn and which part of its texture it shows (uvMin is the top-left texel).
struct Image::Frame {
    Rect rect;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    TexturePtr texture;

    // A point given as fractions of the frame (t up) -> vertex.
    UIVertex At(float s, float t, const Color& c) const {
        // t runs up and v runs down, so v goes from uvMax.y at t = 0 to uvMin.y at t = 1. With v
        // from 0.2 to 0.6, t = 0.25 gives 0.5.
        return {{rect.x + rect.width * s, rect.y + rect.height * t},
                {uvMin.x + (uvMax.x - uvMin.x) * s, uvMax.y + (uvMin.y - uvMax.y) * t},
                c};
    }
};

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_ || !sprite_->texture) return;
    // Going through the current anchors gives the wanted size even when the anchors stretch the
    // rectangle with its parent.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->Size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->Size().y);
}

// The caller must have checked that there is a RectTransform; it is dereferenced here without a
// test.
Image::Frame Image::MakeFrame() const {
    Frame f;
    const RectTransform* rt = GetRectTransform();
    f.rect = rt->Rect();
    if (sprite_) {
        f.texture = sprite_->texture;
        f.uvMin = sprite_->uvMin;
        f.uvMax = sprite_->uvMax;
    }
    const Vec2 size = sprite_ ? sprite_->Size() : Vec2(0);
    // The size checks keep the two divisions below away from zero. Sliced images ignore
    // preserveAspect.
    if (preserveAspect && type != Type::Sliced && size.x > 0 && size.y > 0 && f.rect.height > 0) {
        const float aspect = size.x / size.y;
        const Vec2 pivot = rt->Pivot();
        // The rectangle is too wide for the sprite, so its width shrinks. A 100x50 sprite (aspect
        // 2) in a 300x100 rectangle gets width 200; of the spare 100, a pivot x of 0.5 puts 50 on
        // the left and a pivot x of 0 puts none there.
        if (f.rect.width / f.rect.height > aspect) {
            const float w = f.rect.height * aspect;
            f.rect.x += (f.rect.width - w) * pivot.x;
            f.rect.width = w;
        } else {
            // The rectangle is too tall: the same sprite in 100x100 gets height 50, and a pivot y
            // of 1 moves it up against the top edge.
            const float h = f.rect.width / aspect;
            f.rect.y += (f.rect.height - h) * pivot.y;
            f.rect.height = h;
        }
    }
    return f;
}

void Image::PopulateMesh(UIMesh& mesh) {
    if (!GetRectTransform()) return;
    const Frame f = MakeFrame();
    mesh.SetTexture(f.texture);
    switch (type) {
        case Type::Simple:
            AddSimple(mesh, f);
            break;
        case Type::Sliced:
            AddSliced(mesh, f);
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360) {
                AddRadialFill(mesh, f);
            } else {
                AddLinearFill(mesh, f);
            }
            break;
    }
}

void Image::AddSimple(UIMesh& mesh, const Frame& f) const {
    const UIVertex q[4] = {f.At(0, 0, color_), f.At(0, 1, color_), f.At(1, 1, color_), f.At(1, 0, color_)};
    mesh.AddQuad(q);
}

void Image::AddSliced(UIMesh& mesh, const Frame& f) const {
    const Vec4 border = sprite_ ? sprite_->border : Vec4(0);
    // Without a texture or a border there is nothing to slice, and one quad does.
    if (!sprite_ || !sprite_->texture || border == Vec4(0)) {
        AddSimple(mesh, f);
        return;
    }
    // Borders (left, bottom, right, top) in canvas units, shrunk when they do not fit.
    float l = border.x, b = border.y, r = border.z, t = border.w;
    // Both borders shrink by one factor, so their ratio holds: 30 and 10 in a width of 20 become
    // 15 and 5, leaving no middle column.
    if (l + r > f.rect.width && l + r > 0) {
        const float k = f.rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > f.rect.height && b + t > 0) {
        const float k = f.rect.height / (b + t);
        b *= k;
        t *= k;
    }
    // Texture coordinates below use the original border, not the shrunk l, b, r and t, so a
    // squeezed border still shows its whole part of the sprite. A border of 16 on a texture 128
    // wide covers 0.125 of u.
    const float tw = static_cast<float>(sprite_->texture->Width());
    const float th = static_cast<float>(sprite_->texture->Height());
    const Rect& rc = f.rect;
    const float xs[4] = {rc.x, rc.x + l, rc.x + rc.width - r, rc.x + rc.width};
    const float ys[4] = {rc.y, rc.y + b, rc.y + rc.height - t, rc.y + rc.height};
    // v runs down the texture, so the bottom row of the frame has the largest v.
    const float us[4] = {f.uvMin.x, f.uvMin.x + border.x / tw, f.uvMax.x - border.z / tw, f.uvMax.x};
    const float vs[4] = {f.uvMax.y, f.uvMax.y - border.y / th, f.uvMin.y + border.w / th, f.uvMin.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Skips cells with no area, as when a side has no border or shrinking used up the
            // middle.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            const UIVertex q[4] = {{{xs[col], ys[row]}, {us[col], vs[row]}, color_},
                                   {{xs[col], ys[row + 1]}, {us[col], vs[row + 1]}, color_},
                                   {{xs[col + 1], ys[row + 1]}, {us[col + 1], vs[row + 1]}, color_},
                                   {{xs[col + 1], ys[row]}, {us[col + 1], vs[row]}, color_}};
            mesh.AddQuad(q);
        }
    }
}

void Image::AddLinearFill(UIMesh& mesh, const Frame& f) const {
    if (fillAmount_ <= 0) return;
    // Each case moves one end of one range. An amount of 0.25 from the right gives s from 0.75 to
    // 1, and the sprite's right quarter is drawn there.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == kOriginRight) {
            s0 = 1 - fillAmount_;
        } else {
            s1 = fillAmount_;
        }
    } else {
        if (fillOrigin == kOriginTop) {
            t0 = 1 - fillAmount_;
        } else {
            t1 = fillAmount_;
        }
    }
    const UIVertex q[4] = {f.At(s0, t0, color_), f.At(s0, t1, color_), f.At(s1, t1, color_),
                           f.At(s1, t0, color_)};
    mesh.AddQuad(q);
}

void Image::AddRadialFill(UIMesh& mesh, const Frame& f) const {
    if (fillAmount_ <= 0) return;
    constexpr float kTwoPi = 6.28318530718f;
    const float halfW = f.rect.width * 0.5f, halfH = f.rect.height * 0.5f;
    // An empty rectangle has no edge to reach, and its size is a divisor further down.
    if (halfW <= 0 || halfH <= 0) return;
    static constexpr float kOriginAngles[4] = {-1.57079632679f, 0.0f, 1.57079632679f, 3.14159265359f};
    // The table is indexed by fillOrigin (bottom, right, top, left), and the clamp keeps the index
    // inside it. Angles grow counter-clockwise with y up, hence the negative direction for a
    // clockwise fill.
    const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = kTwoPi * fillAmount_;

    // Boundary points of the wedge: its two edges and every rectangle corner in between, by progress.
    std::vector<float> progress{0.0f, sweep};
    for (const Vec2 corner :
         {Vec2(halfW, halfH), Vec2(-halfW, halfH), Vec2(-halfW, -halfH), Vec2(halfW, -halfH)}) {
        // Progress is the angle travelled from the start in the fill direction, brought into one
        // positive turn. For a square filled 0.25 clockwise from the bottom, the bottom-left
        // corner is at 45 degrees, inside the sweep of 90, and the bottom-right one at 315,
        // outside. Missing a corner inside the sweep would cut it off with a straight edge.
        float p = std::fmod(dir * (std::atan2(corner.y, corner.x) - start), kTwoPi);
        if (p < 0) p += kTwoPi;
        if (p > 0 && p < sweep) progress.push_back(p);
    }
    // Corners were appended after both edges; the fan needs its points in angular order.
    std::sort(progress.begin(), progress.end());

    auto vertexAt = [&](float s, float t) { return f.At(s, t, color_); };
    const uint32_t centre = mesh.AddVertex(vertexAt(0.5f, 0.5f));
    uint32_t previous = 0;
    for (size_t i = 0; i < progress.size(); ++i) {
        const float angle = start + dir * progress[i];
        const Vec2 d(std::cos(angle), std::sin(angle));
        // Scale the direction out to the rectangle's edge.
        const float k = std::min(std::fabs(d.x) > 1e-6f ? halfW / std::fabs(d.x) : 1e30f,
                                 std::fabs(d.y) > 1e-6f ? halfH / std::fabs(d.y) : 1e30f);
        // k is the smaller of the distances to the vertical and horizontal sides. The huge value
        // replaces a division by a nearly zero component, so the other side decides.
        const Vec2 p = d * k;
        const uint32_t index =
            mesh.AddVertex(vertexAt(0.5f + p.x / f.rect.width, 0.5f + p.y / f.rect.height));
        // The first boundary point has no predecessor, so n points give n - 1 triangles around the
        // centre.
        if (i > 0) mesh.AddTriangle(centre, previous, index);
        previous = index;
    }
}

}  // namespace eng
