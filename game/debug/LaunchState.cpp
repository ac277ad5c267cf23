/*
 * Sets the static flags of four managers to false and has DataMgr and LocalizationManager reset
 * themselves.
 */
#include "game/debug/LaunchState.h"

#include "game/arcade/ArcadeMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/platform/LocalizationManager.h"

namespace LaunchState {

void Reset() {
    DataMgr::ResetForLaunch();
    // Statics last as long as the process, so a flag left out here would carry over into the next
    // start.
    GameMgr::BoxReward = false;
    GameMgr::TimeEnd = false;
    GameMgr::Matching = false;
    GameMgr::PropTile = false;
    GuideMgr::Guiding = false;
    ArcadeMgr::Ended = false;
    ArcadeMgr::Readied = false;
    GlobalMgr::AnalyticFirst = false;
    GlobalMgr::AnalyticArcade = false;
    LocalizationManager::ResetForLaunch();
}

}  // namespace LaunchState
