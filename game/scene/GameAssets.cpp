#include "game/scene/GameAssets.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Worker.h"
#include "game/puzzle/TileGroupsData.h"

std::shared_ptr<const GameAssets> GameAssets::Make() {
    return AssetWork::Begin().Take();
}

std::shared_ptr<const GameAssets> GameAssets::Make(std::vector<eng::AudioClipPtr> sounds) {
    return AssetWork::Begin(std::move(sounds)).Take();
}

AssetWork AssetWork::Begin() {
    AssetWork work = Begin(std::vector<eng::AudioClipPtr>{});
    work.sounds_ = eng::RunAsync([] { return eng::SoundBank().Clips(); });
    return work;
}

AssetWork AssetWork::Begin(std::vector<eng::AudioClipPtr> sounds) {
    AssetWork work;
    work.tiles_ = eng::RunAsync([] { return std::make_unique<TileArt>(); });
    work.arcade_ = eng::RunAsync([] { return std::make_unique<ArcadeArt>(); });
    work.ui_ = eng::RunAsync([] { return std::make_unique<UiArt>(); });
    work.hud_ = eng::RunAsync([] { return HudArt::Make(); });
    std::promise<std::vector<eng::AudioClipPtr>> given;
    given.set_value(std::move(sounds));
    work.sounds_ = given.get_future();
    return work;
}

std::shared_ptr<const GameAssets> AssetWork::Take() {
    auto assets = std::make_shared<GameAssets>();
    assets->tileGroups = TileGroupsData::Load("TileGroups");  // on this thread: it may log
    assets->tiles = tiles_.get();
    assets->arcade = arcade_.get();
    assets->ui = ui_.get();
    assets->hud = hud_.get();
    assets->sounds = sounds_.get();
    return assets;
}
