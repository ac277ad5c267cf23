#pragma once

#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "game/scene/FaceArt.h"

class ArcadeMgr;

// The arcade mode's look, made at start-up: the four kinds of tile (each its own symbol on its own
// tint, so shape alone tells them apart), the stones and gold ingots that fall into the machine, and
// the machine's materials.
class ArcadeArt {
public:
    // A tile in world units: it fills its cell of 1.45 x 1.8 but for a narrow gap.
    static constexpr float kTileWidth = 1.34f;
    static constexpr float kTileHeight = 1.68f;
    static constexpr float kTileDepth = 0.6f;
    // A stone at scale 1 (the pour scales it by 1.00 to 2.50) and an ingot, as their colliders.
    static constexpr float kStoneWidth = 0.30f, kStoneHeight = 0.26f, kStoneDepth = 0.28f;
    static constexpr float kIngotWidth = 0.62f, kIngotHeight = 0.32f, kIngotDepth = 0.40f;
    static constexpr int kFallLayer = 10;
    // Smooth, so a heap squeezed past the lip's height flows over it rather than standing as a wall.
    static constexpr float kFallFriction = 0.3f;

    // Paints the atlas with fonts of its own, the faces in the look given (colour-safe and contrast
    // hues, corner marks): safe on a worker thread (touches no World).
    explicit ArcadeArt(const FaceArt::Look& look = {});
    // Paints the four faces again in the look given (nothing when it is the look shown).
    void Repaint(const FaceArt::Look& look);
    const FaceArt::Look& Look() const { return look_; }

    // The tile meshes by kind and the three templates.
    void ApplyTo(ArcadeMgr& mgr) const;

    const eng::Template& Tile() const { return *tile_; }
    const eng::Template& Ingot() const { return *ingot_; }
    const eng::Template& Stone() const { return *stone_; }
    const eng::MeshPtr& Face(int kind) const { return faces_[static_cast<size_t>(kind)]; }
    // The same faces for the interface (the arcade's rules show them).
    const eng::SpritePtr& FaceSprite(int kind) const { return faceSprites_[static_cast<size_t>(kind)]; }

    // The machine.
    eng::MaterialPtr steel, brass, wood, backing, rail, grid;

private:
    void PaintAtlas();
    void PaintFaces();
    void BuildTemplates();

    eng::TexturePtr atlas_;
    FaceArt::Look look_;
    eng::MaterialPtr tileLook_, gold_;
    std::array<eng::MaterialPtr, 4> stoneLooks_{};
    std::array<eng::MeshPtr, 4> faces_{};
    std::array<eng::SpritePtr, 4> faceSprites_{};
    std::array<eng::MeshPtr, 4> stones_{};
    eng::MeshPtr body_, back_, ingotMesh_;
    std::unique_ptr<eng::Template> tile_, ingot_, stone_;
};
