/*
 * Writes the tile bar, the heap of tiles and the kinds count to the snapshot, and offers the
 * screen point and tap test for a single tile. AddField runs both helpers for each heap tile, so
 * "x", "y" and "tappable" describe the same frame.
 */
#include "app/driver/Snapshot.h"
#include "app/driver/SnapshotParts.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"

namespace Snapshot {

namespace {

Json TileList(const std::vector<TileItem*>& tiles) {
    Json out = Json::array();
    for (const TileItem* t : tiles)
        out.push_back({{"type", TileTypeName(t->type)}, {"state", TileStateName(t->state)}});
    return out;
}

}  // namespace

// Returns a point with y measured down from the top: on a screen 1000 high, a camera y of 300
// becomes 700. Without a main camera the result is (0, 0), so check the camera when that matters.
eng::Vec2 TileScreenPoint(eng::World& world, const TileItem& tile) {
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return {0, 0};
    const eng::Vec3 s = cam->WorldToScreenPoint(tile.GetTransform().Position());
    return {s.x, static_cast<float>(world.GetService<eng::Screen>().Height()) - s.y};
}

bool Tappable(const TileItem& tile, eng::World& world) {
    // Relies on the order of TILE_STATE: MOVEMENT and every state after it rule out a tap.
    if (tile.state >= TILE_STATE::MOVEMENT) return false;
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return false;
    const eng::Vec2 p = TileScreenPoint(world, tile);
    const float h = static_cast<float>(world.GetService<eng::Screen>().Height());
    eng::RaycastHit hit;
    // Without a TileMgr the mask is 256, which is bit 8 alone.
    const int mask = TileMgr::Instance ? TileMgr::Instance->layerMask : 256;
    // h - p.y turns the point back to the camera's upward y before the ray is cast.
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({p.x, h - p.y}), 100, static_cast<uint32_t>(mask), hit))
        return false;
    // The collider may sit on a child, so the owner is looked up through its parents; a hit on
    // another tile means this one is not tappable.
    return hit.collider && hit.collider->GameObject().GetComponentInParent<TileItem>() == &tile;
}

void AddField(Json& s, eng::World& world) {
    // Null goes in first so that "bar" exists even without a TileBar.
    s["bar"] = nullptr;
    if (const TileBar* bar = TileBar::Instance) {
        s["bar"] = {{"slots", bar->slots},
                    {"slot_Extra", bar->slot_Extra},
                    {"tiles", TileList(bar->tiles)},
                    {"suspends", TileList(bar->suspends)}};
    }
    TileMgr* tiles = TileMgr::Instance;
    if (!tiles) {
        s["heap"] = nullptr;
        s["kinds"] = nullptr;
        return;
    }
    Json heap = Json::array();
    for (size_t i = 0; i < tiles->tiles_All.size(); ++i) {
        const TileItem* t = tiles->tiles_All[i];
        const eng::Vec2 p = TileScreenPoint(world, *t);
        heap.push_back({{"i", i},
                        {"type", TileTypeName(t->type)},
                        {"state", TileStateName(t->state)},
                        {"x", Round(p.x)},
                        {"y", Round(p.y)},
                        {"tappable", Tappable(*t, world)}});
    }
    s["heap"] = std::move(heap);
    s["kinds"] = tiles->Get_TileKinds();
}

}  // namespace Snapshot
