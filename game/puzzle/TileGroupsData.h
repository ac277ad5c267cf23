#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/TileGroups.h"

// Loading and checking the tile-groups resource.
namespace TileGroupsData {

// Reads assets/<name>.json; every content break is logged, and a missing or malformed file gives
// empty tables (no melds, nothing to deal) with an error line.
Tile_Groups Load(const std::string& name);
// The same for text in hand; `file` names it in the log.
Tile_Groups Parse(std::string_view text, const std::string& file);

// Every content rule of the resource; each break is one line naming the file, the array and the entry.
std::vector<std::string> Check(const Tile_Groups& groups, const std::string& file);

}  // namespace TileGroupsData
