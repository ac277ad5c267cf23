#pragma once

#include "game/arcade/ArcadeSlider.h"

// The piston behind the heap: it advances 8.475 units to the right over the playing time.
class ArcadePiston : public ArcadeSlider {
public:
    static constexpr float kStartX = -13, kEndX = -4.525f;
    ArcadePiston() : ArcadeSlider(kStartX, kEndX) {}
};
