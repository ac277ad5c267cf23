#include "game/scene/GameAssets.h"

#include "engine/audio/SoundBank.h"

std::shared_ptr<const GameAssets> GameAssets::Make(eng::World& world) {
    const eng::SoundBank bank;
    return Make(world, bank.Clips());
}

std::shared_ptr<const GameAssets> GameAssets::Make(eng::World& world, std::vector<eng::AudioClipPtr> sounds) {
    auto assets = std::make_shared<GameAssets>();
    assets->tiles = std::make_unique<TileArt>(world);
    assets->arcade = std::make_unique<ArcadeArt>(world);
    assets->ui = std::make_unique<UiArt>();
    assets->hud = HudArt::Make();
    assets->sounds = std::move(sounds);
    return assets;
}
