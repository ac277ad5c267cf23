/*
 * Assembles the game and health scenes out of parts built elsewhere and wires them together.
 * Register stores a builder for each scene; the world runs it when that scene is loaded. BuildGame
 * goes from the play world to the managers, the tiles, the screen canvas and the arcade, and ends
 * with GameMgr, because each stage needs pointers made by earlier ones. Both builders first put
 * the shared assets on their root object, since much of what follows holds bare pointers or
 * references into them.
 */
#include "game/scene/GameScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/LevelItems.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/RankMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/MusicManager.h"
#include "game/platform/RewardNode.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/AccessLook.h"
#include "game/scene/ArcadeWorld.h"
#include "game/scene/CheatPanel.h"
#include "game/scene/GameAssets.h"
#include "game/scene/HealthScene.h"
#include "game/scene/PlayWorld.h"
#include "game/scene/ScreenCanvas.h"
#include "game/scene/SoundRig.h"
#include "game/ui/CanvasMgr.h"

namespace GameScene {

void BuildGame(eng::World& w, std::shared_ptr<const GameAssets> assets, const Options& options) {
    eng::SceneObject& root = w.CreateObject("Game");
    auto* keep = root.AddComponent<SceneAssets>(assets);
    const GameAssets& a = keep->Get();

    // Built early because the tile bar, the canvas, the look and GameMgr all take objects from it.
    const PlayWorld::Built play = PlayWorld::Build(w, *a.tiles);

    eng::SceneObject& managers = w.CreateObject("Managers", &root.GetTransform());
    managers.AddComponent<GlobalMgr>();
    auto* access = managers.AddComponent<AccessMgr>();
    auto* bridge = managers.AddComponent<Constant>();
    // Copied from the options straight after the component is added, before the rest of the scene
    // is built.
    bridge->isTest = options.isTest;
    bridge->debug = options.debug;
    bridge->languageOnEveryChannel = options.languageOnEveryChannel;
    managers.AddComponent<LevelMgr>();
    auto* music = managers.AddComponent<MusicManager>();
    auto* ranks = managers.AddComponent<RankMgr>();
    auto* missions = managers.AddComponent<MissionMgr>();
    RewardNode::Ensure(w);
    // Kept across scene loads; a rebuilt scene's second one removes itself.
    SoundRig::Build(w, a.sounds, a.pendingSounds);

    eng::SceneObject& tiles = w.CreateObject("TileMgr", &root.GetTransform());
    auto* tileMgr = tiles.AddComponent<TileMgr>();
    a.tiles->ApplyTo(*tileMgr);
    // A bare pointer into the assets, valid because SceneAssets on the root shares their
    // ownership. It spares reading the groups again.
    tileMgr->preloadedGroups = &a.tileGroups;
    tileMgr->tile_Trans = play.guidePlaces;

    auto* bar = tiles.AddComponent<TileBar>();
    bar->tile_Slots = play.slots;

    auto* guide = w.CreateObject("GuideMgr", &root.GetTransform()).AddComponent<GuideMgr>();

    ScreenCanvas::Needs needs;
    needs.bar = play.bar;
    // The seventh and eighth slots are passed on by themselves. With fewer slots the pointer is
    // null instead of an index past the end.
    needs.slot7 = play.slots.size() > 6 ? play.slots[6] : nullptr;
    needs.slot8 = play.slots.size() > 7 ? play.slots[7] : nullptr;
    needs.guide = guide;
    needs.music = music;
    needs.ranks = ranks;
    needs.missions = missions;
    needs.hud = a.hud.get();
    needs.arcade = a.arcade.get();
    const ScreenCanvas::Built screen = ScreenCanvas::Build(w, *a.ui, needs);
    // The bar was made before the canvas, so this link can only be filled in now. The same goes
    // for the canvas of the access manager.
    bar->slot_TileBar = screen.tileBar;
    access->canvas = screen.canvas;
    AccessLook::Attach(w, *access, *a.tiles, *a.arcade, play);
    const ArcadeWorld::Built arcade = ArcadeWorld::Build(w, *a.arcade);
    arcade.mgr->guide = screen.arcadeGuide;

    // GameMgr comes last since it collects links from both the play world and the screen.
    eng::SceneObject& game = w.CreateObject("GameMgr", &root.GetTransform());
    auto* gm = game.AddComponent<GameMgr>();
    gm->debug = options.debug;
    gm->camera = play.cameraTransform;
    gm->transition = screen.curtain;
    gm->countdown = screen.countdown;
    gm->arcadeTimer = screen.arcadeTimer;
    gm->batter = screen.batter;
    gm->multiplier = screen.multiplier;
    gm->stars = screen.stars;
    gm->shakeTips = screen.shakeTips;
    gm->propTips = screen.propTips;
    gm->controls = screen.controls;
    gm->levelItems = screen.canvasMgr->GameObject().GetComponentInChildren<LevelItems>(true);
    // The listener captures nothing, so it holds no scene object alive and can't be left with a
    // dangling one.
    screen.curtain->opening.AddListener([] { SoundMgr::PlayOneShot(Clips::TRANSITION); });
    if (options.debug) CheatPanel::Ensure(w, assets);
}

// The health scene has its own root and its own hold on the assets. It also asks for the cheat
// panel, as either scene may be the first to load.
void BuildHealth(eng::World& w, std::shared_ptr<const GameAssets> assets, const Options& options) {
    eng::SceneObject& root = w.CreateObject("Health");
    auto* keep = root.AddComponent<SceneAssets>(assets);
    HealthScene::Build(w, *keep->Get().ui, options);
    if (options.debug) CheatPanel::Ensure(w, assets);
}

// The lambdas copy the options and the shared pointer, so the assets live as long as the
// registration and a scene can be built again from the same set.
void Register(eng::World& world, std::shared_ptr<const GameAssets> assets, const Options& options) {
    world.RegisterScene(kGameScene, [assets, options](eng::World& w) { BuildGame(w, assets, options); });
    world.RegisterScene(kStartScene, [assets, options](eng::World& w) { BuildHealth(w, assets, options); });
}

}  // namespace GameScene
