#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/arcade/Arcade_GuideData.h"

// Reading and checking the first arcade level's layout.
namespace ArcadeTypesData {

// The guide's tile: the seventh of a full grid, where the hand points.
inline constexpr float kGuideX = 6, kGuideY = 0;

// Reads assets/<name>.json. A missing or malformed file, or one that breaks a rule of Check, gives no
// layout and one error line per fault, naming the file: the level is then filled as any other.
std::optional<Arcade_GuideData> Load(const std::string& name);
// The same for text already read (`file` names it in the log lines).
std::optional<Arcade_GuideData> Parse(std::string_view text, const std::string& file);

// The layout's rules: 80 kinds of 0..3, no three of a kind in a row or a column, and a swap of the
// guide's tile with a neighbour that makes a line. Each break is one line naming the file and the cell.
std::vector<std::string> Check(const Arcade_GuideData& data, const std::string& file);

}  // namespace ArcadeTypesData
