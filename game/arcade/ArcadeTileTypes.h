#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

// The arcade grid's vocabulary: the four kinds of tile (and the empty cell), a tile's states, and the
// grid's size. A cell is a vector of whole-number components: x the column, y the row (row 0 on top).

enum class ARCADETILE_TYPE : int32_t { DOT = 0, RED = 1, GREEN = 2, WHITE = 3, NONE = 4 };

enum class ARCADETILE_STATE : int32_t { NORMAL = 0, MOVEMENT = 1, HIGHLIGHT = 2, DISABLE = 3 };

inline constexpr int kArcadeColumns = 10;
inline constexpr int kArcadeRows = 8;
inline constexpr int kArcadeCells = kArcadeColumns * kArcadeRows;
inline constexpr int kArcadeKinds = 4;

using ArcadeCell = eng::Vec2;

// Cells as dictionary keys: row first, then column (the fill's order).
struct ArcadeCellLess {
    bool operator()(const ArcadeCell& a, const ArcadeCell& b) const {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    }
};

// "(6.0, 0.0)", as cells are written in log lines.
std::string ArcadeCellText(const ArcadeCell& cell);
std::string ArcadeTileStateName(ARCADETILE_STATE s);
bool IsArcadeKind(int value);  // 0..3
