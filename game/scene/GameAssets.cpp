#include "game/scene/GameAssets.h"

#include <chrono>

#include "engine/audio/SoundBank.h"
#include "engine/core/Worker.h"
#include "game/puzzle/TileGroupsData.h"
#include "game/scene/AccessLook.h"

std::shared_ptr<const GameAssets> GameAssets::Make() {
    return AssetWork::Begin().Take();
}

std::shared_ptr<const GameAssets> GameAssets::Make(std::vector<eng::AudioClipPtr> sounds) {
    return AssetWork::Begin(std::move(sounds)).Take();
}

AssetWork AssetWork::Begin() {
    AssetWork work = Begin(std::vector<eng::AudioClipPtr>{});
    work.sounds_ = {};
    return work;
}

AssetWork AssetWork::Begin(std::vector<eng::AudioClipPtr> sounds) {
    AssetWork work;
    // The faces as the stored options want them, so the scene need not paint them again.
    const FaceArt::Look look = AccessLook::StoredFaceLook();
    work.tiles_ = eng::RunAsync([look] { return std::make_unique<TileArt>(look); });
    work.arcade_ = eng::RunAsync([look] { return std::make_unique<ArcadeArt>(look); });
    work.ui_ = eng::RunAsync([] { return std::make_unique<UiArt>(); });
    work.hud_ = eng::RunAsync([] { return HudArt::Make(); });
    std::promise<std::vector<eng::AudioClipPtr>> given;
    given.set_value(std::move(sounds));
    work.sounds_ = given.get_future();
    return work;
}

std::shared_ptr<const GameAssets> AssetWork::Take(bool waitForSounds) {
    auto assets = std::make_shared<GameAssets>();
    assets->tileGroups = TileGroupsData::Load("TileGroups");  // on this thread: it may log
    assets->tiles = tiles_.get();
    assets->arcade = arcade_.get();
    assets->ui = ui_.get();
    assets->hud = hud_.get();
    if (!sounds_.valid()) sounds_ = eng::RunAsync([] { return eng::SoundBank().Clips(); });
    // Without threads the work is deferred: made here, before the scene, as it always was.
    const bool ready = sounds_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    if (waitForSounds || ready)
        assets->sounds = sounds_.get();
    else
        assets->pendingSounds = sounds_.share();
    return assets;
}
