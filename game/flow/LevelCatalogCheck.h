#pragma once

#include <string>
#include <vector>

#include "game/flow/LevelRecords.h"

// Content rules of the level catalogue. Each break is one line naming the file and the entry.
namespace LevelCatalogCheck {

std::vector<std::string> Check(const std::vector<Level_Data>& levels,
                               const std::vector<Matching_Level>& layouts, const Matching_Data& points);

}  // namespace LevelCatalogCheck
