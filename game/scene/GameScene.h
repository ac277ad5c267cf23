#pragma once

#include <memory>

namespace eng {
class World;
}
struct GameAssets;

// The authored scenes: "health" (the start-up screen) and "Game" (everything else). Builds the objects,
// sets their tuning values and wires the references the components expect.
namespace GameScene {

struct Options {
    bool debug = true;  // development log lines
};

void Register(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options);
void BuildGame(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options);

}  // namespace GameScene
