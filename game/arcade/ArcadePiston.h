#pragma once

#include "game/arcade/ArcadeSlider.h"

// The piston behind the heap: it advances 8.475 units to the right over the playing time.
class ArcadePiston : public ArcadeSlider {
public:
    ArcadePiston() : ArcadeSlider(-13, -4.525f) {}
};
