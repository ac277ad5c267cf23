#pragma once

#include <string>
#include <vector>

#include "game/flow/LevelRecords.h"

// Content rules of the level catalogue. Each break is one line naming the file and the entry.
namespace LevelCatalogCheck {

std::vector<std::string> Check(const std::vector<Level_Data>& levels,
                               const std::vector<Matching_Level>& layouts, const Matching_Data& points);

// Bounds a level can be played within; past them the value is held to them when the catalogue loads.
inline constexpr int kMaxGroups = 200;
inline constexpr int kMaxKinds = 200;
inline constexpr int kMaxSeconds = 5999;  // 99:59 on the clock
inline constexpr int kMaxPoints = 3 * kMaxGroups;
inline constexpr float kMaxCoordinate = 50;
// Closer than this, two tiles of a layout would stand inside each other.
inline constexpr float kMinPointDistance = 0.25f;

// Holds every number of the loaded catalogue to the bounds above and empties the points of a layout
// that cannot be laid out (not finite, far off the table, tiles on top of each other), so that a level
// using it falls back to a generated one; then the content rules of Check. One line per change or break.
std::vector<std::string> Mend(std::vector<Level_Data>& levels, std::vector<Matching_Level>& layouts,
                              Matching_Data& points);

}  // namespace LevelCatalogCheck
