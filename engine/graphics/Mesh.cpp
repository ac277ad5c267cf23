/*
 * Builds boxes, rounded slabs, flat quads and copies with remapped texture coordinates, each by
 * filling a new Mesh. The builders don't rely on the order of their corners: they compare a
 * triangle's cross product with the wanted normal and swap two indices when it points inwards. A
 * rounded slab grows from a single outline ring, used first for the two caps and then for the side
 * bands from top to bottom.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

// Triangles are wound so that cross(v1 - v0, v2 - v0) points out of the surface.

Vec3 Mesh::BoundsMin() const {
    if (vertices_.empty()) return Vec3(0);
    Vec3 m(std::numeric_limits<float>::max());
    for (const auto& v : vertices_) m = glm::min(m, v.position);
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (vertices_.empty()) return Vec3(0);
    // lowest() is the most negative float; min() would be the smallest positive one and would give
    // a wrong maximum for a mesh with only negative coordinates.
    Vec3 m(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices_) m = glm::max(m, v.position);
    return m;
}

bool Mesh::UvConstantPerTriangle() const {
    // Incomplete triangles and out-of-range indices give false, which lets the second loop index
    // the vertices without checks. A mesh with no indices gives true.
    if (indices_.size() % 3 != 0) return false;
    for (const uint32_t i : indices_)
        if (i >= vertices_.size()) return false;
    for (size_t i = 0; i < indices_.size(); i += 3) {
        const Vec2 uv = vertices_[indices_[i]].uv;
        if (vertices_[indices_[i + 1]].uv != uv || vertices_[indices_[i + 2]].uv != uv) return false;
    }
    return true;
}

namespace {

void AddQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n, Vec2 uvMin,
             Vec2 uvMax) {
    // a..d run around the face; fix the winding against the wanted normal.
    auto& v = m.Vertices();
    auto& idx = m.Indices();
    const uint32_t base = static_cast<uint32_t>(v.size());
    // v grows downwards in the picture, so a gets its bottom-left corner, b the top-left, c the
    // top-right and d the bottom-right.
    v.push_back({a, n, {uvMin.x, uvMax.y}});
    v.push_back({b, n, {uvMin.x, uvMin.y}});
    v.push_back({c, n, {uvMax.x, uvMin.y}});
    v.push_back({d, n, {uvMax.x, uvMax.y}});
    const bool outward = glm::dot(glm::cross(b - a, c - a), n) >= 0;
    // Both variants split the quad along the a to c diagonal; only the turning direction differs.
    if (outward) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

}  // namespace

// Faces share no vertices, as each corner needs a different normal per face: 6 faces give 24
// vertices and 36 indices.
std::shared_ptr<Mesh> Mesh::Box(const std::string& name, const Vec3& size, Vec2 uvMin, Vec2 uvMax) {
    auto m = std::make_shared<Mesh>(name);
    const Vec3 h = size * 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z
    AddQuad(*m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0}, uvMin,
            uvMax);
    AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0}, uvMin,
            uvMax);
    AddQuad(*m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0}, uvMin,
            uvMax);
    AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0}, uvMin,
            uvMax);
    AddQuad(*m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1}, uvMin,
            uvMax);
    AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1}, uvMin,
            uvMax);
    return m;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const std::string& name, const Vec3& size, float radius, Vec2 uvMin,
                                       Vec2 uvMax) {
    return RoundedSlab(name, {size.x, size.z}, radius, {{size.y, uvMin, uvMax}});
}

std::shared_ptr<Mesh> Mesh::RoundedSlab(const std::string& name, const Vec2& footprint, float radius,
                                        const std::vector<Band>& bands, int segments) {
    auto m = std::make_shared<Mesh>(name);
    // The caps below read the first and last band, so an empty list must leave here, with a mesh
    // that has a name but no geometry.
    if (bands.empty()) return m;
    float height = 0;
    for (const Band& b : bands) height += b.height;
    const Vec3 h(footprint.x * 0.5f, height * 0.5f, footprint.y * 0.5f);
    const Vec3 size = h * 2.0f;
    // The radius is limited to half the shorter side: a 4 x 2 footprint with radius 3 gets 1. The
    // footprint must not be negative, or the clamp's upper bound would fall below its lower one.
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.z));
    const int corner = std::max(segments, 1);
    // Outline of the rounded rectangle in XZ, counter-clockwise seen from +Y... built corner by corner.
    std::vector<Vec2> ring;
    const Vec2 centres[4] = {
        {h.x - r, h.z - r}, {-(h.x - r), h.z - r}, {-(h.x - r), -(h.z - r)}, {h.x - r, -(h.z - r)}};
    for (int c = 0; c < 4; ++c) {
        // Both ends of each arc are included, so 4 segments give 5 points per corner and 20 in the
        // ring. The straight sides are the edges from one corner's last point to the next corner's
        // first.
        for (int s = 0; s <= corner; ++s) {
            const float a =
                (static_cast<float>(c) * 90.0f + 90.0f * static_cast<float>(s) / static_cast<float>(corner)) *
                kDegToRad;
            ring.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    auto& v = m->Vertices();
    auto& idx = m->Indices();
    // Caps: a fan around the centre.
    for (int cap = 0; cap < 2; ++cap) {
        // Bands are listed from top to bottom, so the first supplies the texture area of the top
        // cap and the last that of the bottom cap.
        const Band& band = cap == 0 ? bands.front() : bands.back();
        const auto uvOf = [&](const Vec2& p) {
            // Projects the picture flat onto the cap: x from -h.x to h.x runs from uvMin.x to
            // uvMax.x, and z = h.z lands on uvMin.y, the picture's top.
            return Vec2(band.uvMin.x + (p.x / size.x + 0.5f) * (band.uvMax.x - band.uvMin.x),
                        band.uvMin.y + (0.5f - p.y / size.z) * (band.uvMax.y - band.uvMin.y));
        };
        const float y = cap == 0 ? h.y : -h.y;
        const Vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        const uint32_t centre = static_cast<uint32_t>(v.size());
        v.push_back({{0, y, 0}, n, uvOf({0, 0})});
        for (const Vec2& p : ring) v.push_back({{p.x, y, p.y}, n, uvOf(p)});
        const uint32_t count = static_cast<uint32_t>(ring.size());
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % count;
            // The ring turns from +X towards +Z, whose cross product points to -Y, so the top cap
            // needs its indices swapped and the bottom cap does not.
            const Vec3 e = glm::cross(v[a].position - v[centre].position, v[b].position - v[centre].position);
            if (glm::dot(e, n) >= 0)
                idx.insert(idx.end(), {centre, a, b});
            else
                idx.insert(idx.end(), {centre, b, a});
        }
    }
    // Sides: one quad per ring edge and band, normals from the rounded outline for soft shading.
    const uint32_t count = static_cast<uint32_t>(ring.size());
    float perimeter = 0;
    for (uint32_t i = 0; i < count; ++i) perimeter += glm::length(ring[(i + 1) % count] - ring[i]);
    const auto normalAt = [&](const Vec2& p) {
        // Nearest corner centre gives the outward direction.
        Vec2 best = centres[0];
        // On an arc the direction from its own centre is the true outward normal, and a straight
        // side has the same normal at both ends, so it shades flat.
        for (const Vec2& c : centres)
            if (glm::length(p - c) < glm::length(p - best)) best = c;
        const Vec2 d = p - best;
        // The length test avoids a division by zero where a point coincides with its corner
        // centre, as happens at radius 0.
        return glm::length(d) > 1e-5f ? Vec3(d.x, 0, d.y) / glm::length(d) : Vec3(0);
    };
    // Each band starts at the bottom of the one before. Pinning the last to -h.y keeps rounding in
    // the subtractions from opening a gap at the bottom cap.
    float top = h.y;
    for (const Band& band : bands) {
        // One band alone spans exactly -h.y..h.y, as a box of its own would.
        const float bottom = &band == &bands.back() ? -h.y : top - band.height;
        // A column of two vertices at every ring point, shared by the quads on either side (the vertex
        // work of a heap of tiles is most of a frame on a software rasteriser); the seam where u wraps
        // gets a column of its own.
        const uint32_t first = static_cast<uint32_t>(v.size());
        float run = 0;
        // One column more than there are ring points: the last repeats the first position with run
        // equal to the perimeter, so u reaches uvMax.x. Reusing the first column would squeeze the
        // whole picture backwards into the last quad.
        for (uint32_t i = 0; i <= count; ++i) {
            const Vec2 p = ring[i % count];
            const float u = band.uvMin.x + (run / perimeter) * (band.uvMax.x - band.uvMin.x);
            const Vec3 n = normalAt(p);
            v.push_back({{p.x, bottom, p.y}, n, {u, band.uvMax.y}});
            v.push_back({{p.x, top, p.y}, n, {u, band.uvMin.y}});
            if (i < count) run += glm::length(ring[(i + 1) % count] - p);
        }
        for (uint32_t i = 0; i < count; ++i) {
            // Columns are stored bottom then top. With first = 100 and i = 3, the quad is b0 =
            // 106, t0 = 107, b1 = 108 and t1 = 109.
            const uint32_t b0 = first + 2 * i, t0 = b0 + 1, t1 = b0 + 3, b1 = b0 + 2;
            // The sum of both normals points out of the middle of the quad; the tiny offset keeps
            // normalize from dividing by zero when both are zero.
            const Vec3 out = glm::normalize(v[b0].normal + v[b1].normal + Vec3(1e-6f));
            const Vec3 e = glm::cross(v[t0].position - v[b0].position, v[t1].position - v[b0].position);
            if (glm::dot(e, out) >= 0)
                idx.insert(idx.end(), {b0, t0, t1, b0, t1, b1});
            else
                idx.insert(idx.end(), {b0, t1, t0, b0, b1, t1});
        }
        // Each box spans the full footprint of its band, ignoring the rounded corners.
        if (bands.size() > 1) m->shadowBoxes_.push_back({{-h.x, bottom, -h.z}, {h.x, top, h.z}});
        top = bottom;
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::UvVariant(const std::string& name, std::shared_ptr<Mesh> shape, Vec2 uvMin,
                                      Vec2 uvMax) {
    auto m = std::make_shared<Mesh>(name);
    if (!shape) return m;
    const Vec2 scale = uvMax - uvMin;
    m->vertices_ = shape->vertices_;
    // Treats the shape's coordinates as fractions of the new rectangle: with uvMin (0.5, 0) and
    // uvMax (1, 0.5), the corner (1, 1) becomes (1, 0.5).
    for (Vertex& vert : m->vertices_) vert.uv = uvMin + vert.uv * scale;
    m->indices_ = shape->indices_;
    // Holds offset and scale, not the minimum and maximum corners.
    m->uvRect_ = Vec4(uvMin, scale);
    // Moved last, since the lines above still read from shape; the variant then shares ownership
    // of it.
    m->shape_ = std::move(shape);
    return m;
}

std::shared_ptr<Mesh> Mesh::QuadUp(const std::string& name, const Vec2& size, Vec2 uvMin, Vec2 uvMax) {
    auto m = std::make_shared<Mesh>(name);
    const Vec2 h = size * 0.5f;
    // a = near-left (-x, -z), b = far-left (-x, +z), c = far-right, d = near-right: top of the picture at +z.
    AddQuad(*m, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {0, 1, 0}, uvMin, uvMax);
    return m;
}

// The face points to -Z, towards a viewer looking along +Z, with the top of the picture at +Y.
std::shared_ptr<Mesh> Mesh::QuadFront(const std::string& name, const Vec2& size, Vec2 uvMin, Vec2 uvMax) {
    auto m = std::make_shared<Mesh>(name);
    const Vec2 h = size * 0.5f;
    AddQuad(*m, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0, -1}, uvMin, uvMax);
    return m;
}

}  // namespace eng
