#pragma once

#include "game/arcade/ArcadeSlider.h"

// The sliding board the heap lies on: it draws back 6 units to the left over the playing time.
class ArcadeBoard : public ArcadeSlider {
public:
    ArcadeBoard() : ArcadeSlider(2, -4) {}
};
