#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {
class World;
}
class ArcadeMgr;

// The driver's view of an arcade level: its counts and the grid, each cell with the screen point of its
// tile so a drag can be aimed.
namespace ArcadeSnapshot {

// {"level", "timer", "fallCount", "collectCount", "currentCount", "released", "ended", "readied",
// "guided", "grid": [80 cells, row by row]}; a cell is {"x","y","type","state","sx","sy"}, type 4 and
// state "DISABLE" for an empty one.
nlohmann::ordered_json Take(eng::World& world, const ArcadeMgr& arcade);

// Screen pixels (origin top-left) where a cell's tile stands.
eng::Vec2 CellScreenPoint(eng::World& world, const ArcadeMgr& arcade, int x, int y);

}  // namespace ArcadeSnapshot
