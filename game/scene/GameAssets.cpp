#include "game/scene/GameAssets.h"

std::shared_ptr<const GameAssets> GameAssets::Make(eng::World& world) {
    auto assets = std::make_shared<GameAssets>();
    assets->tiles = std::make_unique<TileArt>(world);
    assets->ui = std::make_unique<UiArt>();
    return assets;
}
