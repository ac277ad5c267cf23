#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {
class World;
}
class ArcadeMgr;
class TileItem;

// The state of the game as the driver reports it, with the game's own names where it has them.
namespace Snapshot {

nlohmann::ordered_json Take(eng::World& world, uint64_t frame);

// Screen pixels of a tile's centre, origin top-left as the driver speaks them.
eng::Vec2 TileScreenPoint(eng::World& world, const TileItem& tile);
// Whether a tap at the tile's centre reaches it.
bool Tappable(const TileItem& tile, eng::World& world);
// Screen pixels (origin top-left) where an arcade cell's tile stands.
eng::Vec2 ArcadeCellScreenPoint(eng::World& world, const ArcadeMgr& arcade, int x, int y);

}  // namespace Snapshot
