#pragma once

#include "game/scene/GameScene.h"

namespace eng {
class World;
}
class UiArt;

// The start-up scene "health": the health-advice screen over a plain background, its own bridge to
// the host, and the reward node that outlives it.
class HealthScene {
public:
    // The options go to its bridge (Constant.isTest, Constant.debug) and the forced language to Health.
    static void Build(eng::World& world, const UiArt& art, const GameScene::Options& options);
};
