/*
 * Checks that a mesh can tell whether each of its triangles has one uv at all three corners, on
 * built shapes and on hand-made triangles.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Mesh.h"

namespace {

using eng::Mesh;
using eng::MeshPtr;
using eng::Vec2;

// A single triangle whose corners sample the given uvs; `reach` past the last vertex is a broken index.
MeshPtr Triangle(Vec2 a, Vec2 b, Vec2 c, uint32_t reach = 0) {
    auto m = std::make_shared<Mesh>("triangle");
    m->Vertices() = {{{0, 0, 0}, {0, 1, 0}, a}, {{1, 0, 0}, {0, 1, 0}, b}, {{0, 0, 1}, {0, 1, 0}, c}};
    // A reach of 5 makes the last index 7, with only vertices 0 to 2 present.
    m->Indices() = {0, 1, 2 + reach};
    return m;
}

struct UvCase {
    const char* what;
    MeshPtr mesh;
    bool constant;
};

TEST(MeshUv, TrianglesWithOneUvAtEveryCornerAreToldApart) {
    const Vec2 ivory{0.2f, 0.3f}, jade{0.6f, 0.3f};
    // Different triangles may have different uvs, as the ivory and jade bands show. The broken
    // triangle is ivory throughout, so only its index can make the answer false. A mesh without
    // triangles counts as constant.
    const std::vector<UvCase> cases = {
        {"bands with a point each",
         Mesh::RoundedSlab("body", {1, 1.35f}, 0.12f, {{0.3f, ivory, ivory}, {0.4f, jade, jade}}, 3), true},
        {"bands with a picture each",
         Mesh::RoundedSlab("body", {1, 1.35f}, 0.12f, {{0.3f, {0, 0}, {1, 1}}, {0.4f, jade, jade}}, 3),
         false},
        {"a box mapping the whole picture", Mesh::Box("box", {1, 1, 1}), false},
        {"a box mapping one point", Mesh::Box("box", {1, 1, 1}, ivory, ivory), true},
        {"one corner off", Triangle(ivory, ivory, jade), false},
        {"an index past the vertices", Triangle(ivory, ivory, ivory, 5), false},
        {"no triangles", std::make_shared<Mesh>("empty"), true},
    };
    for (const UvCase& c : cases) EXPECT_EQ(c.mesh->UvConstantPerTriangle(), c.constant) << c.what;
}

}  // namespace
