#include "game/debug/DevStart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CanvasMgr.h"

void DevStart::Awake() {
    GetTransform().Root()->Owner().SetDontDestroyOnLoad();
}

void DevStart::Update() {
    if (done_ || !GameMgr::Instance) return;
    // The loading screen would hand over to the menu or the tutorial: this start replaces it.
    if (GameMgr::Instance->state == GAME_STATE::LOADING && CanvasMgr::Instance)
        CanvasMgr::Instance->Stop_Loading();
    Begin();
}

void DevStart::Begin() {
    done_ = true;
    if (level <= 0 && !challenge && arcade <= 0) return;
    GameMgr& g = *GameMgr::Instance;
    // Whatever the hand-over began (the tutorial deal) makes way.
    if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
    if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
    GuideMgr::Guiding = false;
    DataMgr::SetGameGuide_1(false);
    if (arcade > 0 && level <= 0 && !challenge) {
        // The arcade opens once level 1 is won.
        DataMgr::SetLevel_Unlocks(std::max(2, DataMgr::Level_Unlocks()));
        DataMgr::SetArcadeLevel(arcade);
        g.mode = GAME_MODE::ARCADE;
        eng::Log::Info("dev start: arcade level " + std::to_string(arcade));
        g.Arcade_Ready();
        return;
    }
    const int lv = std::max(1, level);
    DataMgr::SetLevel_Unlocks(std::max(lv, DataMgr::Level_Unlocks()));
    DataMgr::SetLevel(lv);
    g.mode = challenge ? GAME_MODE::CHALLENGE : GAME_MODE::LEVEL;
    eng::Log::Info(challenge ? std::string("dev start: challenge")
                             : "dev start: level " + std::to_string(lv));
    g.Game_Ready(true, false, false);
}
