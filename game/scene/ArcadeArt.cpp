#include "game/scene/ArcadeArt.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Painter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/ArcadeCollection.h"
#include "game/arcade/ArcadeGoldIngot.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/scene/GlyphText.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr int kAtlasSize = 512;
constexpr Vec2 kCell{128, 160};  // a face, at the tile's proportions
constexpr float kFaceInset = 0.9f;
constexpr float kIvoryPart = 0.55f;  // of the depth; the jade back takes the rest
constexpr Color kOutline{1.0f, 0.84f, 0.2f, 1};

constexpr Color kIvory{0.98f, 0.96f, 0.90f, 1};
constexpr Color kJade{0.10f, 0.42f, 0.33f, 1};
constexpr Color kRed{0.84f, 0.14f, 0.12f, 1};
constexpr Color kGreen{0.04f, 0.52f, 0.28f, 1};
constexpr Color kBlue{0.12f, 0.30f, 0.74f, 1};
constexpr Color kGold{0.95f, 0.68f, 0.12f, 1};

// Each kind its own symbol and tint; the tint helps, the symbol alone tells them apart.
constexpr Color kTints[4] = {
    {1.00f, 0.92f, 0.74f, 1},  // DOT: warm gold
    {1.00f, 0.86f, 0.84f, 1},  // RED: rose
    {0.84f, 0.96f, 0.86f, 1},  // GREEN: mint
    {0.85f, 0.91f, 1.00f, 1},  // WHITE: sky
};
constexpr Color kRims[4] = {kGold, kRed, kGreen, kBlue};

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Rect {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 At(float u, float v) const { return min + (max - min) * Vec2(u, v); }
};

Rect FaceCell(int kind) {
    const Vec2 at(static_cast<float>(kind) * kCell.x, 0);
    return {at + Vec2(2), at + kCell - Vec2(2)};
}

// A solid colour sampled by whole meshes (bodies, backs): the middle of a small cell.
Vec2 SolidUv(int index) {
    return (Vec2(kCell.x * static_cast<float>(index) + 16, kCell.y + 16)) / static_cast<float>(kAtlasSize);
}

// The kinds' colours and the rim: the arcade's own, or, for high contrast and colour-safe suits, the
// same hues the level's faces take then.
struct KindLook {
    Color red = kRed, green = kGreen, blue = kBlue;
    Color tints[4] = {kTints[0], kTints[1], kTints[2], kTints[3]};
    float rimWidth = 0.035f;
    bool darkRim = false;
};

KindLook MakeKindLook(const FaceArt::Look& look) {
    KindLook k;
    if (!look.safeSuits && !look.contrast) return k;
    const FaceArt::Palette pal = FaceArt::PaletteFor(look);
    k.red = pal.red;
    k.green = pal.green;
    k.blue = pal.blue;
    if (look.safeSuits) {
        k.tints[1] = {1.00f, 0.88f, 0.74f, 1};  // light orange under the orange 中
        k.tints[2] = {0.80f, 0.93f, 0.92f, 1};  // light teal under the bluish-green 發
    }
    if (look.contrast) {
        k.rimWidth = 0.05f;
        k.darkRim = true;
    }
    return k;
}

void PaintFace(eng::Painter& p, GlyphText& glyphs, int kind, const FaceArt::Look& look) {
    const KindLook k = MakeKindLook(look);
    const Color rims[4] = {kGold, k.red, k.green, k.blue};
    const Rect c = FaceCell(kind);
    const Vec2 s = c.Size();
    p.GradientRoundRect(c.min, c.max, s.x * 0.14f, Mix(k.tints[kind], Color::White(), 0.55f), k.tints[kind]);
    p.StrokeRoundRect(
        c.min + s * 0.04f, c.max - s * 0.04f, s.x * 0.11f, s.x * k.rimWidth,
        k.darkRim ? Mix(rims[kind], Color::Black(), 0.45f) : Mix(rims[kind], Color::White(), 0.25f));
    // With a corner mark the symbol steps down and right a little, leaving the corner to it.
    const float z = look.marks ? 0.84f : 1.0f;
    const Vec2 m = look.marks ? c.At(0.54f, 0.55f) : c.At(0.5f, 0.5f);
    switch (kind) {
        case 0: {  // a bold wheel of dots: rings and a rosette
            const float r = s.x * 0.36f * z;
            p.FillCircle(m, r, k.red);
            p.FillCircle(m, r * 0.78f, kIvory);
            p.FillCircle(m, r * 0.62f, k.blue);
            p.FillCircle(m, r * 0.26f, kIvory);
            p.FillCircle(m, r * 0.14f, k.red);
            for (int n = 0; n < 8; ++n) {
                const float a = static_cast<float>(n) * 45.0f * eng::kDegToRad;
                p.FillCircle(m + Vec2(std::cos(a), std::sin(a)) * r * 0.44f, r * 0.09f, kIvory);
            }
            p.FillCircle(m - Vec2(r * 0.42f), r * 0.1f, Mix(k.red, Color::White(), 0.6f));
            break;
        }
        case 1:
            glyphs.Draw(p, "中", m, s.x * 0.86f * z, k.red, true);
            break;
        case 2:
            glyphs.Draw(p, "發", m, s.x * 0.8f * z, k.green, true);
            break;
        default: {  // the empty double frame of the white dragon
            const Vec2 in = s * Vec2(0.2f, 0.17f) + (look.marks ? s * 0.05f : Vec2(0));
            const Vec2 lo = c.min + in + (look.marks ? s * Vec2(0.04f, 0.05f) : Vec2(0));
            const Vec2 hi = c.max - in + (look.marks ? s * Vec2(0.04f, 0.05f) : Vec2(0));
            p.StrokeRoundRect(lo, hi, s.x * 0.06f, s.x * 0.1f, k.blue);
            const Vec2 inner = s * Vec2(0.2f, 0.17f) * 0.75f;  // the gap between the two frames
            p.StrokeRoundRect(lo + inner, hi - inner, s.x * 0.03f, s.x * 0.035f, k.blue);
            break;
        }
    }
    if (look.marks) {
        static const char* kMarks[4] = {"1", "R", "G", "Wh"};
        const Color marks[4] = {k.blue, k.red, k.green, k.blue};
        glyphs.Draw(p, kMarks[kind], c.At(0.16f, 0.12f), s.x * (kind == 3 ? 0.17f : 0.21f), marks[kind],
                    true);
    }
}

// Triangles with a normal each: the faceted look of a rock.
void AddFlat(eng::Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(m.Vertices().size());
    for (const Vec3& p : {a, b, c}) m.Vertices().push_back({p, n, {0.5f, 0.5f}});
    m.Indices().insert(m.Indices().end(), {base, base + 1, base + 2});
}

// A box with its edges and corners cut off, every corner nudged a little: a stone that stacks like the
// box it collides as. `seed` picks the nudges.
eng::MeshPtr Rock(const char* name, const Vec3& half, uint32_t seed) {
    auto mesh = std::make_shared<eng::Mesh>(name);
    const float cut = std::min(half.x, std::min(half.y, half.z)) * 0.42f;
    // Vertex on the face of axis `a` near the corner with signs s.
    Vec3 v[8][3];
    for (int i = 0; i < 8; ++i) {
        const Vec3 sgn((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        for (int a = 0; a < 3; ++a) {
            Vec3 p = sgn * (half - Vec3(cut));
            p[a] = sgn[a] * half[a];
            seed = seed * 1664525u + 1013904223u;
            const float jitter = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.22f;
            v[i][a] = p * (1.0f + jitter);
        }
    }
    const auto outward = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0)
            AddFlat(*mesh, a, c, b);
        else
            AddFlat(*mesh, a, b, c);
    };
    const auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        outward(a, b, c);
        outward(a, c, d);
    };
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, w = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            // The four corners of this face, in order around it.
            int c[4];
            for (int k = 0; k < 4; ++k) {
                const int bu = (k == 1 || k == 2) ? 1 : 0, bw = k >= 2 ? 1 : 0;
                c[k] = (side << a) | (bu << u) | (bw << w);
            }
            quad(v[c[0]][a], v[c[1]][a], v[c[2]][a], v[c[3]][a]);
        }
        // The four cut edges along axis a's neighbours: between the faces of u and w.
        for (int su = 0; su < 2; ++su)
            for (int sw = 0; sw < 2; ++sw) {
                const int c0 = (su << u) | (sw << w), c1 = c0 | (1 << a);
                quad(v[c0][u], v[c1][u], v[c1][w], v[c0][w]);
            }
    }
    for (int i = 0; i < 8; ++i) outward(v[i][0], v[i][1], v[i][2]);
    return mesh;
}

// A gold ingot: a boat with upturned ends and a round crown in the middle, smooth all over.
eng::MeshPtr IngotMesh() {
    auto mesh = std::make_shared<eng::Mesh>("ingot");
    const float rx = ArcadeArt::kIngotWidth * 0.5f, ry = ArcadeArt::kIngotHeight * 0.42f,
                rz = ArcadeArt::kIngotDepth * 0.5f;
    const auto grid = [&](int rows, int cols, const auto& at) {
        const auto first = static_cast<uint32_t>(mesh->Vertices().size());
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= cols; ++j) {
                const float t = static_cast<float>(i) / rows, u = static_cast<float>(j) / cols;
                mesh->Vertices().push_back({at(t, u), Vec3(0), {0.5f, 0.5f}});
            }
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const uint32_t a = first + static_cast<uint32_t>(i * (cols + 1) + j), b = a + 1,
                               c = a + static_cast<uint32_t>(cols + 1), d = c + 1;
                mesh->Indices().insert(mesh->Indices().end(), {a, c, b, b, c, d});
            }
    };
    const float pi = 3.14159265f;
    // The boat: an ellipsoid whose upper rim rises towards both ends and whose bottom is flat.
    grid(18, 24, [&](float t, float u) {
        const float theta = t * pi, phi = u * 2 * pi;
        const float x = -std::cos(theta) * rx;
        float y = std::sin(theta) * std::cos(phi) * ry;
        const float z = std::sin(theta) * std::sin(phi) * rz;
        const float end = std::pow(std::abs(std::cos(theta)), 3.0f);
        if (y > 0) y += end * ry * 1.5f * (y / ry);
        y = std::max(y, -ry * 0.55f);
        return Vec3(x, y - ry * 0.1f, z);
    });
    // The crown.
    const float rc = ArcadeArt::kIngotDepth * 0.3f;
    grid(10, 20, [&](float t, float u) {
        const float theta = t * pi * 0.5f, phi = u * 2 * pi;
        return Vec3(std::sin(theta) * std::cos(phi) * rc * 1.05f, std::cos(theta) * rc * 0.95f + ry * 0.35f,
                    std::sin(theta) * std::sin(phi) * rc);
    });
    // Smooth normals from the triangles around each vertex, pointing outwards.
    auto& vs = mesh->Vertices();
    const auto& is = mesh->Indices();
    for (size_t k = 0; k + 2 < is.size(); k += 3) {
        Vec3 n = glm::cross(vs[is[k + 1]].position - vs[is[k]].position,
                            vs[is[k + 2]].position - vs[is[k]].position);
        for (int j = 0; j < 3; ++j) vs[is[k + j]].normal += n;
    }
    for (eng::Vertex& v : vs) {
        const float len = glm::length(v.normal);
        v.normal = len > 1e-8f ? v.normal / len : Vec3(0, 1, 0);
        if (glm::dot(v.normal, v.position) < 0) v.normal = -v.normal;
    }
    // The grid above winds inwards on one of the two shapes: make every triangle face its normals.
    auto& idx = mesh->Indices();
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
        const Vec3& a = vs[idx[k]].position;
        const Vec3 n = glm::cross(vs[idx[k + 1]].position - a, vs[idx[k + 2]].position - a);
        if (glm::dot(n, vs[idx[k]].normal + vs[idx[k + 1]].normal + vs[idx[k + 2]].normal) < 0)
            std::swap(idx[k + 1], idx[k + 2]);
    }
    return mesh;
}

void Part(eng::SceneObject& root, const char* name, const eng::MeshPtr& mesh, const eng::MaterialPtr& look,
          const Vec3& at, const Vec3& euler, eng::MeshFilter** filter = nullptr) {
    eng::SceneObject& o = root.GetWorld().CreateObject(name, &root.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalEulerAngles(euler);
    auto* f = o.AddComponent<eng::MeshFilter>();
    f->SetMesh(mesh);
    o.AddComponent<eng::MeshRenderer>()->SetMaterial(look);
    if (filter) *filter = f;
}

}  // namespace

ArcadeArt::ArcadeArt(const FaceArt::Look& look) : look_(look) {
    PaintAtlas();
    tileLook_ = eng::MakeMaterial("arcade tile", Color::White(), atlas_);
    tileLook_->specular = 0.4f;
    gold_ = eng::MakeMaterial("gold ingot", kGold);
    gold_->specular = 0.9f;
    const Color stones[4] = {{0.55f, 0.53f, 0.50f, 1},
                             {0.47f, 0.43f, 0.39f, 1},
                             {0.40f, 0.45f, 0.48f, 1},
                             {0.62f, 0.57f, 0.48f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        stoneLooks_[i] = eng::MakeMaterial("stone", stones[i]);
        stoneLooks_[i]->specular = 0.12f;
    }
    steel = eng::MakeMaterial("steel", {0.58f, 0.62f, 0.68f, 1});
    steel->specular = 0.7f;
    brass = eng::MakeMaterial("brass", {0.86f, 0.64f, 0.26f, 1});
    brass->specular = 0.8f;
    wood = eng::MakeMaterial("board", {0.62f, 0.40f, 0.22f, 1});
    backing = eng::MakeMaterial("machine back", {0.05f, 0.12f, 0.16f, 1});
    backing->specular = 0.05f;
    rail = eng::MakeMaterial("rail", {0.30f, 0.20f, 0.14f, 1});
    grid = eng::MakeMaterial("grid board", {0.21f, 0.14f, 0.10f, 1});
    grid->specular = 0.1f;
    BuildTemplates();
}

void ArcadeArt::Repaint(const FaceArt::Look& look) {
    if (look == look_) return;
    look_ = look;
    PaintFaces();
}

void ArcadeArt::PaintFaces() {
    eng::Painter painter(*atlas_);
    painter.Clear({0, 0, 0, 0});  // a repaint starts from the same blank page as the first
    GlyphText glyphs;
    for (int k = 0; k < 4; ++k) PaintFace(painter, glyphs, k, look_);
    const Color solids[2] = {kIvory, kJade};
    for (int i = 0; i < 2; ++i) {
        const Vec2 at(kCell.x * static_cast<float>(i), kCell.y);
        painter.FillRect(at, at + Vec2(32), solids[i]);
    }
    atlas_->MarkChanged();
}

void ArcadeArt::PaintAtlas() {
    atlas_ = std::make_shared<eng::Texture>("arcade atlas", kAtlasSize, kAtlasSize);
    PaintFaces();
    for (int k = 0; k < 4; ++k) {
        const Rect c = FaceCell(k);
        const Vec2 uvMin = c.min / static_cast<float>(kAtlasSize),
                   uvMax = c.max / static_cast<float>(kAtlasSize);
        faces_[static_cast<size_t>(k)] = eng::Mesh::QuadFront(
            "arcade face", {kTileWidth * kFaceInset, kTileHeight * kFaceInset}, uvMin, uvMax);
        eng::SpritePtr sprite = eng::MakeSprite("arcade face " + std::to_string(k), atlas_);
        sprite->uvMin = uvMin;
        sprite->uvMax = uvMax;
        faceSprites_[static_cast<size_t>(k)] = std::move(sprite);
    }
    const float front = kTileDepth * kIvoryPart;
    body_ =
        eng::Mesh::RoundedBox("arcade body", {kTileWidth, front, kTileHeight}, 0.16f, SolidUv(0), SolidUv(0));
    back_ = eng::Mesh::RoundedBox("arcade back", {kTileWidth, kTileDepth - front, kTileHeight}, 0.16f,
                                  SolidUv(1), SolidUv(1));
    const Vec3 stone(kStoneWidth * 0.5f, kStoneHeight * 0.5f, kStoneDepth * 0.5f);
    for (uint32_t i = 0; i < 4; ++i) stones_[i] = Rock("stone", stone, 0x9e3779b9u * (i + 1));
    ingotMesh_ = IngotMesh();
}

void ArcadeArt::BuildTemplates() {
    const eng::MeshPtr body = body_, back = back_;
    const eng::MaterialPtr look = tileLook_;
    tile_ = std::make_unique<eng::Template>("arcade_Tile", [body, back, look](eng::SceneObject& root) {
        const float front = kTileDepth * kIvoryPart;
        // The tile faces the camera (-z); its rounded box stands on end.
        Part(root, "Body", body, look, {0, 0, -kTileDepth * 0.5f + front * 0.5f}, {-90, 0, 0});
        Part(root, "Back", back, look, {0, 0, kTileDepth * 0.5f - (kTileDepth - front) * 0.5f}, {-90, 0, 0});
        auto* tile = root.AddComponent<ArcadeTile>();
        tile->highlight = kOutline;
        Part(root, "Face", nullptr, look, {0, 0, -kTileDepth * 0.5f - 0.004f}, {0, 0, 0}, &tile->meshFilter);
        // The whole cell takes the finger, so a drag never falls between two tiles.
        root.AddComponent<eng::BoxCollider>(Vec3(ArcadeMgr::kCellWidth, ArcadeMgr::kCellHeight, kTileDepth));
        root.SetLayerRecursively(ArcadeMgr::kTileLayer);
    });
    const auto falling = [](eng::SceneObject& root, Arcade_FallType type, const Vec3& size) {
        root.SetTag(ArcadeCollection::kTag);
        auto* body = root.AddComponent<eng::Rigidbody>();
        body->SetFriction(kFallFriction);
        root.AddComponent<eng::BoxCollider>(size);
        auto* gold = root.AddComponent<ArcadeGoldIngot>();
        gold->type = type;
        gold->rigidbody = body;
        root.SetLayerRecursively(kFallLayer);
    };
    const eng::MeshPtr ingot = ingotMesh_;
    const eng::MaterialPtr gold = gold_;
    ingot_ = std::make_unique<eng::Template>("arcade_Ingot", [falling, ingot, gold](eng::SceneObject& root) {
        Part(root, "Mesh", ingot, gold, Vec3(0), Vec3(0));
        falling(root, Arcade_FallType::金元宝, {kIngotWidth, kIngotHeight, kIngotDepth});
    });
    // Each new stone takes the next of four shapes and colours.
    auto next = std::make_shared<size_t>(0);
    const std::array<eng::MeshPtr, 4> shapes = stones_;
    const std::array<eng::MaterialPtr, 4> looks = stoneLooks_;
    stone_ = std::make_unique<eng::Template>(
        "arcade_Stone", [falling, next, shapes, looks](eng::SceneObject& root) {
            const size_t i = (*next)++ % 4;
            Part(root, "Mesh", shapes[i], looks[(i * 3 + 1) % 4], Vec3(0), Vec3(0));
            falling(root, Arcade_FallType::随机石块, {kStoneWidth, kStoneHeight, kStoneDepth});
        });
}

void ArcadeArt::ApplyTo(ArcadeMgr& mgr) const {
    for (size_t k = 0; k < 4; ++k) mgr.meshs[k] = faces_[k];
    mgr.tileTemplate = tile_.get();
    mgr.fallTemplates = {ingot_.get(), stone_.get()};
}
