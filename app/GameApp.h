#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace eng {
class World;
}
struct GameAssets;
class AssetWork;

// One launch of the game: a World with the game's scenes loaded. Relaunch closes it and opens a new one
// on the same stored data, as a player quitting and starting the game again would.
class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();

    // Which store a run plays on when --data-dir does not name one.
    enum class Save {
        Player,   // the player's saved game; start-up options that jump ahead play on a copy in memory
        Scratch,  // a fresh store in memory (the bot, the monkey, replays)
    };

    // What the command line sets for the whole process: the store, the seed, the clock, the language.
    // Says in one log line which store the run plays on.
    static void ConfigureProcess(const AppOptions& options, Save save = Save::Player);

    eng::World& World() { return *world_; }
    // Starts painting the art on worker threads, for Start to take: the window can open meanwhile.
    void BeginAssets();
    // Builds the assets (once) and loads the first scene. width/height is the screen the layout fits.
    void Start(int width, int height);
    void Relaunch();

private:
    AppOptions options_;
    int width_ = 1080, height_ = 1920;
    std::unique_ptr<eng::World> world_;
    std::shared_ptr<const GameAssets> assets_;
    std::unique_ptr<AssetWork> work_;
};
