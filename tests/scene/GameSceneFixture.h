#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/Probe.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/Reward_Param.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "support/SceneFixture.h"
#include "support/StandInClips.h"

// What the game told the analytics hook, in call order: "Video 40012 加载", "Click 10004", ...
struct HookLog {
    std::vector<std::string> reports;

    // Listens on the scene's GlobalMgr.
    void Install();
    void Clear() { reports.clear(); }
};

// The real game scene, headless, on a fresh device.
class GameSceneFixture : public SceneFixture {
protected:
    // build false: the scenes are registered but none is loaded (start-up tests load them). The scene
    // is a development build (debug switch on, cheat panel present) unless `options` says otherwise.
    explicit GameSceneFixture(bool build = true, const GameScene::Options& options = {}) {
        DataMgr::ResetForLaunch();
        eng::Random::Seed(1234);
        if (!build) {
            GameScene::Register(*world, Assets(), options);
            return;
        }
        eng::World::BuildScope scope(*world);
        GameScene::BuildGame(*world, Assets(), options);
    }
    // A player's build: no debug switch, so no cheat panel, and the back key is the back key.
    static GameScene::Options PlayerBuild() {
        GameScene::Options o;
        o.debug = false;
        return o;
    }
    ~GameSceneFixture() override {
        world.reset();
        DataMgr::ResetForLaunch();
    }

    static std::shared_ptr<const GameAssets> Assets() {
        static std::shared_ptr<const GameAssets> shared = [] { return GameAssets::Make(StandInClips()); }();
        return shared;
    }

    GameMgr& Game() { return *GameMgr::Instance; }
    TileMgr& Tiles() { return *TileMgr::Instance; }
    TileBar& Bar() { return *TileBar::Instance; }

    // As a returning player (tutorial done): the loading screen hands over to the menu, and the
    // curtain has opened on it. The sign-in that greets a player once a day is closed unless `greeted`.
    bool ReachMenu(bool greeted = false) {
        if (DataMgr::GameGuide_1()) DataMgr::SetGameGuide_1(false);
        if (!RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); },
                      6))
            return false;
        if (greeted || !PopupMgr::IsOpen(GAME_POPUP::DAILY)) return true;
        PopupMgr::Hide(GAME_POPUP::DAILY);
        return RunUntil(
            [] { return !PopupMgr::Instance->Find(GAME_POPUP::DAILY)->GameObject().ActiveSelf(); }, 1);
    }

    // From the menu, as a returning player who finished the tutorial and unlocked `level`.
    void StartLevel(int level) {
        DataMgr::SetGameGuide_1(false);
        DataMgr::SetLevel_Unlocks(std::max(level, DataMgr::Level_Unlocks()));
        if (Game().state == GAME_STATE::LOADING) {
            EXPECT_TRUE(ReachMenu());
        }
        DataMgr::SetLevel(level);
        Game().mode = GAME_MODE::LEVEL;
        Game().Game_Ready(true, false, false);
    }

    // The play view over an empty table with play running, for tiles placed by hand.
    bool PlayOnEmptyTable() {
        if (!ReachMenu()) return false;
        CanvasMgr::Instance->Show_Game(RULE_TYPE::CHI_PENG_GANG_KEZI);
        DataMgr::SetLevel_Lv(1);
        Game().state = GAME_STATE::GAME;
        // As a prepared level: the level timer starts when a deal made by hand lands.
        Game().timer = 600;
        Game().propTimer = 30;
        return true;
    }

    // The rules popup of a fresh start closed by its button; false when it never came.
    bool CloseRules(double seconds = 30) {
        if (!RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, seconds)) return false;
        if (!Press("RuleClose")) return false;
        return RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 2);
    }

    // Until the deal has landed and play runs (the rules popup closed by its button).
    bool WaitForPlay(double seconds = 30) { return CloseRules(seconds); }

    // Presses the button that carries the command, as the automation driver would.
    bool Press(const std::string& command) {
        CommandButton* b = CommandButton::FindActive(*world, command);
        EXPECT_NE(b, nullptr) << "no button on screen for " << command;
        if (!b) return false;
        b->Press();
        return true;
    }

    // Taps the button bound to `command` at its centre through the pointer, as a player would; false
    // (and a failure naming why) when no tap reaches it now.
    bool Click(const std::string& command) {
        eng::Vec2 p;
        std::string why;
        if (!Probe::ButtonPoint(*world, command, p, why)) {
            ADD_FAILURE() << command << ": " << why;
            return false;
        }
        Tap({p.x, static_cast<float>(world->GetService<eng::Screen>().Height()) - p.y});
        return true;
    }

    // Taps reachable tiles that meld with none tapped before until the six units of the bar are taken
    // (a redeal brings buried tiles up when none is in reach); false when that never happens.
    bool FillBar();
    // A free redeal (the prop a player would use to bring buried tiles up), until play runs again.
    bool Redeal();
    // Whether `t` would meld with one of `others` in the bar (same type, or a CHI or PENG partner).
    bool MeldsWithAny(const TileItem& t, const std::vector<TileItem*>& others);

    bool Settled(double seconds = 10) {
        return RunUntil(
            [this] {
                for (TileItem* t : Tiles().tiles_All)
                    if (t->rigidbodyCom && !t->rigidbodyCom->IsSleeping() && !t->rigidbodyCom->IsKinematic())
                        return false;
                return true;
            },
            seconds);
    }

    eng::Vec2 ScreenOf(const TileItem& tile) {
        const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(tile.GetTransform().Position());
        return {s.x, s.y};
    }

    void TapTile(const TileItem& tile) { Tap(ScreenOf(tile)); }

    // Taps each tile, letting it land before the next one.
    void Play(const std::vector<TileItem*>& meld) {
        for (TileItem* t : meld) {
            TapTile(*t);
            RunSeconds(0.3);
        }
        RunSeconds(0.7);  // the meld flies to the centre and goes back to the pool
    }
    // Melds whatever can be reached until nothing is left or no meld is in reach (a redeal brings
    // buried tiles up, as a player would use the prop). Returns the melds made.
    int PlayOut(int maxMelds = 200);

    // What the sound sources did, by kind and clip name.
    size_t Played(eng::AudioEventKind kind, const std::string& clip);

    eng::ScopedPrefStore store;  // a fresh device for every test, before the scene reads it
    HookLog hooks;               // installed by tests that read it; outlives the scene

    // A tile the tap ray reaches first at its own centre.
    TileItem* Reachable(const std::function<bool(const TileItem&)>& pred = nullptr);

    friend class MeldFinder;
};

// Chooses melds the way a careful player would: only tiles the tap ray reaches.
class MeldFinder {
public:
    explicit MeldFinder(GameSceneFixture& f) : f_(f) {}
    // Tiles (2 or 3) that meld with each other and can all be tapped now; empty when none.
    std::vector<TileItem*> Next();

private:
    bool ClearableWithout(const std::vector<TileItem*>& meld) const;
    GameSceneFixture& f_;
};
