#pragma once

#include "game/arcade/ArcadeSlider.h"

// The sliding board the heap lies on: it draws back 6 units to the left over the playing time.
class ArcadeBoard : public ArcadeSlider {
public:
    static constexpr float kStartX = 2, kEndX = -4;
    ArcadeBoard() : ArcadeSlider(kStartX, kEndX) {}
};
