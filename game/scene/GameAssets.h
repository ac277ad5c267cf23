#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/scene/ArcadeArt.h"
#include "game/scene/HudArt.h"
#include "game/scene/TileArt.h"
#include "game/scene/UiArt.h"

namespace eng {
class World;
}

// Art and sound made in code at start-up. Expensive to make, so one set serves every scene built in a
// process (the desktop game builds it once; tests share one).
struct GameAssets {
    std::unique_ptr<TileArt> tiles;
    std::unique_ptr<ArcadeArt> arcade;
    std::unique_ptr<UiArt> ui;
    std::shared_ptr<const HudArt> hud;
    std::vector<eng::AudioClipPtr> sounds;  // in Clips order

    // Synthesises the game's sounds as well.
    static std::shared_ptr<const GameAssets> Make(eng::World& world);
    // With sounds made elsewhere (in Clips order); tests pass short stand-ins.
    static std::shared_ptr<const GameAssets> Make(eng::World& world, std::vector<eng::AudioClipPtr> sounds);
};

// Keeps the assets alive as long as the scene that uses them.
class SceneAssets : public eng::Component {
public:
    explicit SceneAssets(std::shared_ptr<const GameAssets> assets) : assets_(std::move(assets)) {}
    const GameAssets& Get() const { return *assets_; }

private:
    std::shared_ptr<const GameAssets> assets_;
};
