#include "game/debug/DevStart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"

void DevStart::Update() {
    if (done_ || !GameMgr::Instance) return;
    // Wait for the loading screen to hand over (to the menu or the tutorial) unless this scene has none.
    const GAME_STATE s = GameMgr::Instance->state;
    if (s == GAME_STATE::LOADING && !loadingHandsOver) {
        Begin();
        return;
    }
    if (s == GAME_STATE::MENU || s == GAME_STATE::READY || s == GAME_STATE::PAUSED || s == GAME_STATE::GAME)
        Begin();
}

void DevStart::Begin() {
    done_ = true;
    if (level <= 0 && !challenge) return;
    GameMgr& g = *GameMgr::Instance;
    // Whatever the hand-over began (the tutorial deal) makes way.
    if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
    if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
    GuideMgr::Guiding = false;
    DataMgr::SetGameGuide_1(false);
    const int lv = std::max(1, level);
    DataMgr::SetLevel_Unlocks(std::max(lv, DataMgr::Level_Unlocks()));
    DataMgr::SetLevel(lv);
    g.mode = challenge ? GAME_MODE::CHALLENGE : GAME_MODE::LEVEL;
    eng::Log::Info(challenge ? std::string("dev start: challenge")
                             : "dev start: level " + std::to_string(lv));
    g.Game_Ready(true, false, false);
}
