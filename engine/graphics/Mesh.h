#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

// Triangles in local space. The renderer uploads a mesh once and again when Version() changes.
class Mesh {
public:
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::vector<uint32_t>& Indices() { return indices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    uint32_t Version() const { return version_; }
    void MarkChanged() { ++version_; }
    // Axis-aligned bounds of the vertices.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    // Every triangle has one uv at all three corners (flat colours taken from a texture, a tile body's
    // bands): each triangle shows one texel colour, which the renderer can look up per vertex.
    bool UvConstantPerTriangle() const;

    // A box centred on the origin; each face maps the whole uv rectangle [uvMin, uvMax].
    static std::shared_ptr<Mesh> Box(const std::string& name, const Vec3& size, Vec2 uvMin = {0, 0},
                                     Vec2 uvMax = {1, 1});
    // A box with rounded vertical edges (radius r in x/z) and bevelled top and bottom rims: a tile body.
    static std::shared_ptr<Mesh> RoundedBox(const std::string& name, const Vec3& size, float radius,
                                            Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A quad in the local XZ plane facing +Y (width along X, depth along Z), uv rectangle as given.
    static std::shared_ptr<Mesh> QuadUp(const std::string& name, const Vec2& size, Vec2 uvMin = {0, 0},
                                        Vec2 uvMax = {1, 1});
    // A quad in the local XY plane facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> QuadFront(const std::string& name, const Vec2& size, Vec2 uvMin = {0, 0},
                                           Vec2 uvMax = {1, 1});
    // `shape` with its uv square [0, 1] mapped onto [uvMin, uvMax] (its own vertices carry the mapped
    // uvs): the renderer draws every variant of one shape in a single instanced draw, the rectangle per
    // instance. The pictures of an atlas on one quad (tile faces) are variants.
    static std::shared_ptr<Mesh> UvVariant(const std::string& name, std::shared_ptr<Mesh> shape, Vec2 uvMin,
                                           Vec2 uvMax);
    // A slab with rounded vertical edges (radius r in x/z) made of horizontal bands stacked from the top
    // down, each with its own uv rectangle on its sides; the top cap takes the first band's, the bottom cap
    // the last one's. One band is RoundedBox; a tile's ivory and jade layers are two, without the faces
    // hidden between them. `segments`: straight pieces per rounded corner.
    struct Band {
        float height = 1;
        Vec2 uvMin{0, 0}, uvMax{1, 1};
    };
    static std::shared_ptr<Mesh> RoundedSlab(const std::string& name, const Vec2& footprint, float radius,
                                             const std::vector<Band>& bands, int segments = 5);

    // What stands for the mesh in a shadow map: its bounds, unless it names boxes of its own (a slab of
    // several bands casts as one box per band, as separate meshes would).
    struct ShadowBox {
        Vec3 min{0}, max{0};
    };
    const std::vector<ShadowBox>& ShadowBoxes() const { return shadowBoxes_; }

    // The shape a variant shares (null for a plain mesh) and its uv rectangle as offset (xy) and scale (zw).
    const std::shared_ptr<Mesh>& Shape() const { return shape_; }
    const Vec4& UvRect() const { return uvRect_; }

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t version_ = 1;
    std::shared_ptr<Mesh> shape_;
    Vec4 uvRect_{0, 0, 1, 1};
    std::vector<ShadowBox> shadowBoxes_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
