#include "game/scene/GameScene.h"

#include "engine/core/World.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/platform/Constant.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/PlayWorld.h"

namespace GameScene {

void BuildGame(eng::World& w, std::shared_ptr<const GameAssets> assets, const Options& options) {
    eng::SceneObject& root = w.CreateObject("Game");
    auto* keep = root.AddComponent<SceneAssets>(assets);
    const GameAssets& a = keep->Get();

    const PlayWorld::Built play = PlayWorld::Build(w, *a.tiles);

    eng::SceneObject& managers = w.CreateObject("Managers", &root.GetTransform());
    managers.AddComponent<GlobalMgr>();
    managers.AddComponent<Constant>();
    managers.AddComponent<LevelMgr>();

    eng::SceneObject& tiles = w.CreateObject("TileMgr", &root.GetTransform());
    auto* tileMgr = tiles.AddComponent<TileMgr>();
    a.tiles->ApplyTo(*tileMgr);
    tileMgr->tile_Trans = play.guidePlaces;

    auto* bar = tiles.AddComponent<TileBar>();
    bar->tile_Slots = play.slots;

    w.CreateObject("GuideMgr", &root.GetTransform()).AddComponent<GuideMgr>();

    eng::SceneObject& game = w.CreateObject("GameMgr", &root.GetTransform());
    auto* gm = game.AddComponent<GameMgr>();
    gm->debug = options.debug;
    gm->camera = play.cameraTransform;
}

void Register(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options) {
    world.RegisterScene("Game", [assets, options](eng::World& w) { BuildGame(w, assets, options); });
}

}  // namespace GameScene
