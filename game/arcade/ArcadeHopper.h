#pragma once

#include "engine/core/Component.h"

// The machine's feeder: it glides to and fro along the top of the chamber, so the pour and the
// releases (which come out where it is) spread over the heap instead of piling up on one spot.
class ArcadeHopper : public eng::Component {
public:
    float left = 0, right = 0;  // local x of its two turning points
    float period = 2;           // seconds for a trip there and back

    void Update() override;

private:
    float phase_ = 0;
};
