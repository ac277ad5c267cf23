#pragma once

#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "game/scene/FaceArt.h"

class TileMgr;

// The tiles' look and templates, made at start-up: one atlas texture holds every face, the back and the
// body colours, so a whole tile (body, back and faces) shares two materials - normal and dimmed.
class TileArt {
public:
    // Tile size in world units: width (x), thickness (y) and length (z) of a single tile.
    static constexpr float kWidth = 1.0f;
    static constexpr float kThickness = 0.7f;
    static constexpr float kLength = 1.35f;
    static constexpr int kTileLayer = 8;

    // Paints the atlas with fonts of its own, the faces in the look given: safe on a worker thread
    // (touches no World).
    explicit TileArt(const FaceArt::Look& look = {});

    // Hands the templates and face meshes to the field driver.
    void ApplyTo(TileMgr& mgr) const;
    // Paints every face again in the look given (nothing when it is the look shown); the tiles' meshes
    // and materials stay, so tiles in play change at once.
    void Repaint(const FaceArt::Look& look);
    const FaceArt::Look& Look() const { return look_; }

    const eng::TexturePtr& Atlas() const { return atlas_; }
    const eng::MaterialPtr& Normal() const { return normal_; }
    const eng::MaterialPtr& Dimmed() const { return dimmed_; }
    const eng::Template& Single() const { return *single_; }
    const eng::Template& Double() const { return *double_; }
    const eng::Template& Prop() const { return *prop_; }

private:
    enum Cell {
        kBam = 0,
        kCrak = 9,
        kDot = 18,
        kFlower = 27,
        kSeason = 31,
        kWind = 35,
        kDragon = 39,  // green, red, white
        kGift = 42,
        kBack = 43,
        kIvory = 44,
        kJade = 45,
        kGiftEnglish = 46,
        kCells = 47
    };
    void PaintAtlas();
    void PaintFaces();
    eng::MeshPtr FaceQuad(int cell, const char* name) const;
    void BuildMeshes();
    std::unique_ptr<eng::Template> MakeTemplate(const char* name, int faces, bool gift) const;

    eng::TexturePtr atlas_;
    FaceArt::Look look_;
    eng::MaterialPtr normal_, dimmed_;
    std::array<eng::MeshPtr, kCells> faces_{};
    eng::MeshPtr faceShape_;  // the quad every face is a uv variant of
    eng::MeshPtr bodySingle_, bodyDouble_, backSingle_, backDouble_;
    std::unique_ptr<eng::Template> single_, double_, prop_;
};
