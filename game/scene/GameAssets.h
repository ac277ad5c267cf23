#pragma once

#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/puzzle/TileGroups.h"
#include "game/scene/ArcadeArt.h"
#include "game/scene/HudArt.h"
#include "game/scene/TileArt.h"
#include "game/scene/UiArt.h"

// Art and sound made in code at start-up. Expensive to make, so one set serves every scene built in a
// process (the desktop game builds it once; tests share one).
struct GameAssets {
    std::unique_ptr<TileArt> tiles;
    std::unique_ptr<ArcadeArt> arcade;
    std::unique_ptr<UiArt> ui;
    std::shared_ptr<const HudArt> hud;
    std::vector<eng::AudioClipPtr> sounds;  // in Clips order
    // While the sounds are still being made (sounds is then empty): the scene takes them when they come.
    std::shared_future<std::vector<eng::AudioClipPtr>> pendingSounds;
    Tile_Groups tileGroups;  // the TileGroups resource, read and checked once

    // Synthesises the game's sounds as well.
    static std::shared_ptr<const GameAssets> Make();
    // With sounds made elsewhere (in Clips order); tests pass short stand-ins.
    static std::shared_ptr<const GameAssets> Make(std::vector<eng::AudioClipPtr> sounds);
};

// The making of the assets, started on worker threads (one per atlas) so the window and the GL context
// can come up meanwhile; Take waits for the art. They touch no scene object and nothing of each other.
// The sounds are made on a thread of their own started by Take, once the art has the CPU no more:
// Take(wait = false) leaves them in pendingSounds. A build without threads makes everything in Take.
class AssetWork {
public:
    static AssetWork Begin();
    static AssetWork Begin(std::vector<eng::AudioClipPtr> sounds);
    std::shared_ptr<const GameAssets> Take(bool waitForSounds = true);

private:
    std::future<std::unique_ptr<TileArt>> tiles_;
    std::future<std::unique_ptr<ArcadeArt>> arcade_;
    std::future<std::unique_ptr<UiArt>> ui_;
    std::future<std::shared_ptr<const HudArt>> hud_;
    std::future<std::vector<eng::AudioClipPtr>> sounds_;  // not valid: the bank's, made by Take
};

// Keeps the assets alive as long as the scene that uses them.
class SceneAssets : public eng::Component {
public:
    explicit SceneAssets(std::shared_ptr<const GameAssets> assets) : assets_(std::move(assets)) {}
    const GameAssets& Get() const { return *assets_; }

private:
    std::shared_ptr<const GameAssets> assets_;
};
