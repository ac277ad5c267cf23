#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace eng {
class World;
}
struct GameAssets;

// Sets up the process (store, seed, clock, language) and the World with the game's scenes loaded.
class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();

    eng::World& World() { return *world_; }
    // Builds the assets (once) and loads the first scene. width/height is the screen the layout fits.
    void Start(int width, int height);

private:
    void ConfigureProcess();

    AppOptions options_;
    std::unique_ptr<eng::World> world_;
    std::shared_ptr<const GameAssets> assets_;
};
