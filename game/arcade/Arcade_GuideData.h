#pragma once

#include <string>
#include <vector>

#include "game/arcade/ArcadeTileTypes.h"

// The fixed layout of the first arcade level, as the resource "ArcadeTypes" holds it: 80 kinds, row by
// row from the top (row 0 columns 0..9, then row 1, ...). `name` is a label for people.
struct Arcade_GuideData {
    std::string name;
    std::vector<ARCADETILE_TYPE> types;
};
