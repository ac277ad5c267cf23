#pragma once

#include <memory>
#include <string>

namespace eng {
class World;
}
struct GameAssets;

// The authored scenes: "health" (the start-up screen) and "Game" (everything else). Builds the objects,
// sets their tuning values and wires the references the components expect.
namespace GameScene {

inline constexpr const char* kStartScene = "health";
inline constexpr const char* kGameScene = "Game";

struct Options {
    bool debug = true;   // development log lines, the development reset and the cheat panel
    bool isTest = true;  // no host calls, rewarded videos granted at once; false to talk to a host
    std::string
        lang;  // "zh" or "en" at every launch (the command line's); empty: the player's or the channel's
    bool languageOnEveryChannel = false;  // the settings offer the language everywhere (desktop, web)
};

// Registers both scenes; load kStartScene to start the game as a phone would.
void Register(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options);
void BuildGame(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options);
void BuildHealth(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options);

}  // namespace GameScene
