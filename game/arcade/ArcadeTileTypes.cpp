/*
 * Turns cells and tile states into text and tells whether a raw integer is one of the four real
 * kinds, which NONE (4) is not.
 */
#include "game/arcade/ArcadeTileTypes.h"

#include <cstdio>

std::string ArcadeCellText(const ArcadeCell& cell) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(cell.x),
                  static_cast<double>(cell.y));
    return text;
}

std::string ArcadeTileStateName(ARCADETILE_STATE s) {
    switch (s) {
        case ARCADETILE_STATE::NORMAL:
            return "NORMAL";
        case ARCADETILE_STATE::MOVEMENT:
            return "MOVEMENT";
        case ARCADETILE_STATE::HIGHLIGHT:
            return "HIGHLIGHT";
        case ARCADETILE_STATE::DISABLE:
            return "DISABLE";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UNKNOWN";
}

bool IsArcadeKind(int value) {
    return value >= 0 && value < kArcadeKinds;
}
