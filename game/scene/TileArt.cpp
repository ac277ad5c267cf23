/*
 * Paints the tile pictures into one atlas and builds the meshes, materials and templates that
 * tiles are made from. The constructor runs in a fixed order: atlas, materials, meshes, then
 * templates, each step using the one before. ApplyTo lends the results to the TileMgr. Repaint
 * later changes only the atlas pixels, so meshes and materials that point at it stay valid.
 * CellRect is the shared layout rule: painting and texture coordinates both go through it.
 */
#include "game/scene/TileArt.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Painter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/platform/LocalizationMesh.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/FaceArt.h"
#include "game/scene/GlyphText.h"

namespace {

constexpr int kAtlasSize = 1024;
// Eight columns of 120 pixels take 960 of the 1024, and the 47 cells fill six rows of 162, or 972.
// A seventh row would end at 1134 and not fit, so there is room for just one more cell at this
// size.
constexpr int kColumns = 8;
constexpr eng::Vec2 kCellPixels{120, 162};
constexpr float kFaceInset = 0.9f;   // face picture relative to the tile's top
constexpr float kIvoryPart = 0.45f;  // of the thickness; the jade base takes the rest
constexpr eng::Color kOutline{1.0f, 0.82f, 0.18f, 1};

// Gives a cell's pixel rectangle, pulled in by two pixels a side so that filtering at a face's
// edge does not pick up its neighbour. Cell 42 is column 2, row 5: its corner is (240, 810) and
// its rectangle runs from (242, 812) to (358, 970).
FaceArt::Cell CellRect(int index) {
    const eng::Vec2 at(static_cast<float>(index % kColumns) * kCellPixels.x,
                       static_cast<float>(index / kColumns) * kCellPixels.y);
    return {at + eng::Vec2(2), at + kCellPixels - eng::Vec2(2)};
}

}  // namespace

TileArt::TileArt(const FaceArt::Look& look) : look_(look) {
    PaintAtlas();
    // The dimmed material is derived from the normal one, so the specular value has to be set
    // before MakeDimmed is called.
    normal_ = eng::MakeMaterial("tile", eng::Color::White(), atlas_);
    normal_->specular = 0.35f;
    dimmed_ = eng::MakeDimmed(*normal_, 0.55f);
    BuildMeshes();
    // The templates copy the mesh and material handles as they are made; built before BuildMeshes
    // they would hold null meshes.
    single_ = MakeTemplate("tile_Single", 1, false);
    double_ = MakeTemplate("tile_Double", 2, false);
    prop_ = MakeTemplate("tile_Prop", 1, true);
}

void TileArt::PaintAtlas() {
    atlas_ = std::make_shared<eng::Texture>("tile atlas", kAtlasSize, kAtlasSize);
    PaintFaces();
}

void TileArt::Repaint(const FaceArt::Look& look) {
    // Painting the whole atlas is costly, so an unchanged look returns before a pixel is touched.
    if (look == look_) return;
    look_ = look;
    PaintFaces();
}

void TileArt::PaintFaces() {
    eng::Painter painter(*atlas_);
    painter.Clear({0, 0, 0, 0});  // a repaint starts from the same blank page as the first
    // The glyph drawer is captured by reference in the callback below, so it is declared before
    // the FaceArt that uses it and outlives it.
    GlyphText glyphs;
    FaceArt art(
        painter,
        [&glyphs](eng::Painter& p, const std::string& s, const eng::Vec2& c, float size,
                  const eng::Color& colour, bool bold) { glyphs.Draw(p, s, c, size, colour, bold); },
        look_);
    // Ranks count from 1 while cells count from the suit's first, hence the minus one: Bamboo 9
    // lands in cell 8 and Characters 1 in cell 9.
    for (int n = 1; n <= 9; ++n) {
        art.Bamboo(CellRect(kBam + n - 1), n);
        art.Characters(CellRect(kCrak + n - 1), n);
        art.Dots(CellRect(kDot + n - 1), n);
    }
    for (int k = 1; k <= 4; ++k) {
        art.Flower(CellRect(kFlower + k - 1), k);
        art.Season(CellRect(kSeason + k - 1), k);
        // Wind takes a number from 0, unlike the flowers and seasons beside it.
        art.Wind(CellRect(kWind + k - 1), k - 1);
    }
    for (int i = 1; i <= 3; ++i) art.Dragon(CellRect(kDragon + i - 1), i);
    art.Gift(CellRect(kGift), "礼", 0.3f);
    art.Gift(CellRect(kGiftEnglish), "GIFT", 0.16f);
    art.Back(CellRect(kBack));
    art.Solid(CellRect(kIvory), {0.97f, 0.94f, 0.86f, 1});
    art.Solid(CellRect(kJade), {0.12f, 0.45f, 0.35f, 1});
    // The pixels were changed in place, so the texture has to be flagged before the new faces can
    // show.
    atlas_->MarkChanged();
}

eng::MeshPtr TileArt::FaceQuad(int cell, const char* name) const {
    const FaceArt::Cell c = CellRect(cell);
    const eng::Vec2 uvMin = c.min / static_cast<float>(kAtlasSize);
    const eng::Vec2 uvMax = c.max / static_cast<float>(kAtlasSize);
    // Every face is the one quad with its own part of the atlas: all faces go out in one draw.
    return eng::Mesh::UvVariant(name, faceShape_, uvMin, uvMax);
}

void TileArt::BuildMeshes() {
    faceShape_ = eng::Mesh::QuadUp("face", {kWidth * kFaceInset, kLength * kFaceInset});
    for (int i = 0; i < kCells; ++i) faces_[static_cast<size_t>(i)] = FaceQuad(i, "face");
    // Returns the centre of a one-colour cell as a single texture point. Used for both ends of a
    // band, it gives the whole band one flat colour from the same atlas as the faces.
    const auto solid = [](int cell) {
        const FaceArt::Cell c = CellRect(cell);
        const eng::Vec2 mid = (c.min + c.max) * 0.5f / static_cast<float>(kAtlasSize);
        return mid;
    };
    const eng::Vec2 ivory = solid(kIvory), jade = solid(kJade);
    // With a thickness of 0.7 the ivory takes 0.315 and the jade 0.385; the two always add up to
    // the full height.
    const float ivoryH = kThickness * kIvoryPart, baseH = kThickness - ivoryH;
    // The ivory body on its jade base, one mesh: the faces where they meet are never seen.
    const std::vector<eng::Mesh::Band> layers = {{ivoryH, ivory, ivory}, {baseH, jade, jade}};
    // Three pieces a corner: at a tile's size on screen the fourth and fifth change a few edge pixels, and
    // the heap's vertices are most of a frame's work on a software rasteriser.
    constexpr int kCornerSegments = 3;
    bodySingle_ = eng::Mesh::RoundedSlab("tile body", {kWidth, kLength}, 0.12f, layers, kCornerSegments);
    bodyDouble_ = eng::Mesh::RoundedSlab("tile body", {kWidth * 2, kLength}, 0.12f, layers, kCornerSegments);
    const FaceArt::Cell back = CellRect(kBack);
    const eng::Vec2 bMin = back.min / static_cast<float>(kAtlasSize),
                    bMax = back.max / static_cast<float>(kAtlasSize);
    backSingle_ = eng::Mesh::QuadUp("tile back", {kWidth * kFaceInset, kLength * kFaceInset}, bMin, bMax);
    backDouble_ = eng::Mesh::QuadUp("tile back", {kWidth * 2 * kFaceInset, kLength * kFaceInset}, bMin, bMax);
}

// Makes a template whose builder lambda holds copies of the handles and sizes it needs, so running
// it does not read the TileArt's members. The body is centred on the root, which puts its top at
// half the thickness, 0.35.
std::unique_ptr<eng::Template> TileArt::MakeTemplate(const char* name, int faces, bool gift) const {
    const float width = kWidth * static_cast<float>(faces);
    const float top = kThickness * 0.5f;
    eng::MeshPtr body = faces == 2 ? bodyDouble_ : bodySingle_;
    eng::MeshPtr back = faces == 2 ? backDouble_ : backSingle_;
    eng::MeshPtr giftFace = faces_[kGift], giftFaceEnglish = faces_[kGiftEnglish];
    eng::MaterialPtr normal = normal_, dimmed = dimmed_;
    return std::make_unique<eng::Template>(name, [=](eng::SceneObject& root) {
        eng::World& w = root.GetWorld();
        root.AddComponent<eng::Rigidbody>();  // first, so the colliders below join it
        const auto part = [&](const char* partName, const eng::MeshPtr& mesh, const eng::Vec3& at,
                              const eng::Vec3& euler) {
            eng::SceneObject& o = w.CreateObject(partName, &root.GetTransform());
            o.GetTransform().SetLocalPosition(at);
            o.GetTransform().SetLocalEulerAngles(euler);
            auto* f = o.AddComponent<eng::MeshFilter>();
            f->SetMesh(mesh);
            o.AddComponent<eng::MeshRenderer>()->SetMaterial(normal);
            return f;
        };
        part("Body", body, {0, 0, 0}, {0, 0, 0});
        // Turned half round so that the upward quad faces down. The gap of 0.003 keeps it from
        // flickering against the body's surface, as it does for the faces above.
        part("Back", back, {0, -top - 0.003f, 0}, {0, 0, 180});
        auto* item = root.AddComponent<TileItem>();
        item->length = faces == 2 ? TILE_LENGTH::DOUBLE : TILE_LENGTH::SINGLE;
        item->highlight = kOutline;
        item->materials = {dimmed, normal};
        for (int i = 0; i < faces; ++i) {
            // On a double tile the two faces sit at x = -0.5 and 0.5, the centres of its halves.
            const float x = faces == 2 ? (i == 0 ? -kWidth * 0.5f : kWidth * 0.5f) : 0.0f;
            eng::MeshFilter* face =
                part(i == 0 ? "Face0" : "Face1", gift ? giftFace : nullptr, {x, top + 0.003f, 0}, {0, 0, 0});
            // Ordinary faces start without a mesh; the filters are kept in left-to-right order so
            // that the meshes can be set later.
            item->meshs.push_back(face);
            if (gift) {
                auto* words = face->GameObject().AddComponent<LocalizationMesh>();
                words->zh = giftFace;
                words->en = giftFaceEnglish;
            }
        }
        eng::SceneObject& collider = w.CreateObject("Collider", &root.GetTransform());
        collider.SetTag("Tile");
        collider.AddComponent<eng::BoxCollider>(eng::Vec3(width, kThickness, kLength));
        eng::SceneObject& trigger = w.CreateObject("Trigger", &root.GetTransform());
        // Covers 80 percent of the footprint and spans heights 0.4 to 0.8, so it starts just above
        // the tile's top at 0.35. It stays inactive until something switches it on.
        auto* volume = trigger.AddComponent<eng::BoxCollider>(eng::Vec3(width * 0.8f, 0.4f, kLength * 0.8f),
                                                              eng::Vec3(0, 0.6f, 0));
        volume->SetTrigger(true);
        trigger.SetActive(false);
        // Done last, so that the layer reaches the children created above.
        root.SetLayerRecursively(kTileLayer);
    });
}

// The templates are lent as raw pointers, so this TileArt must live as long as the manager uses
// them. The face meshes are shared handles.
void TileArt::ApplyTo(TileMgr& mgr) const {
    mgr.tile_Single = single_.get();
    mgr.tile_Double = double_.get();
    mgr.tile_Prop = prop_.get();
    for (size_t i = 0; i < 9; ++i) {
        mgr.mesh_Bams[i] = faces_[kBam + i];
        mgr.mesh_Craks[i] = faces_[kCrak + i];
        mgr.mesh_Dots[i] = faces_[kDot + i];
    }
    for (size_t i = 0; i < 4; ++i) {
        mgr.mesh_Flowers[i] = faces_[kFlower + i];
        mgr.mesh_Seasons[i] = faces_[kSeason + i];
        mgr.mesh_Winds[i] = faces_[kWind + i];
    }
    // Dragons are looked up from 1, so slot 0 is left null; the other suits are stored from 0.
    mgr.mesh_Dragons = {nullptr, faces_[kDragon], faces_[kDragon + 1], faces_[kDragon + 2]};
}
