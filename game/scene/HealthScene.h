#pragma once

namespace eng {
class World;
}
class UiArt;

// The start-up scene "health": the health-advice screen over a plain background, its own bridge to
// the host, and the reward node that outlives it.
class HealthScene {
public:
    // testMode and debug go to its bridge (Constant.isTest, Constant.debug).
    static void Build(eng::World& world, const UiArt& art, bool testMode, bool debug);
};
