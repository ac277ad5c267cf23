#pragma once

#include <algorithm>

namespace bench {

constexpr double kFixed = 0.02f;  // the engine's FixedDeltaTime, as a float widened
constexpr double kTolerance = 1e-7;

// Steps a frame's worth of fixed steps the way PhysicsWorld counts them, for a plain Bullet world run
// next to the engine's.
struct FixedSteps {
    double acc = 0;
    int Frame(double dt) {
        acc += dt;
        int n = 0;
        while (acc + kTolerance >= kFixed && n < 5) {
            acc -= kFixed;
            ++n;
        }
        acc = std::clamp(acc, 0.0, kFixed);
        return n;
    }
};

}  // namespace bench
