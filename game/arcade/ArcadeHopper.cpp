/*
 * Moves the feeder between left and right by a phase that wraps from 1 to 0 once per period.
 */
#include "game/arcade/ArcadeHopper.h"

#include <cmath>

#include "engine/core/World.h"

void ArcadeHopper::Update() {
    if (period <= 0) return;
    // Phase 0.25 stands halfway out, 0.5 at right, 0.75 halfway back.
    phase_ = std::fmod(phase_ + GetWorld().GetTime().DeltaTime() / period, 1.0f);
    // Even speed both ways, turning at the ends.
    const float t = phase_ < 0.5f ? phase_ * 2 : 2 - phase_ * 2;
    eng::Vec3 at = GetTransform().LocalPosition();
    at.x = left + (right - left) * t;
    GetTransform().SetLocalPosition(at);
}
