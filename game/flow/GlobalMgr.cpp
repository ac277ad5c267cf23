/*
 * Serves build-wide switches through static getters that read the live instance, or fall back to
 * the same defaults as the fields when there is none. Analytics reports go out through a signal.
 */
#include "game/flow/GlobalMgr.h"

#include "engine/core/Log.h"
#include "game/flow/GameMgr.h"

GlobalMgr* GlobalMgr::Instance = nullptr;
bool GlobalMgr::AnalyticFirst = false;
bool GlobalMgr::AnalyticArcade = false;

void GlobalMgr::Awake() {
    Instance = this;
}

void GlobalMgr::OnDestroy() {
    // A newer instance may already have taken over, and it must not be cleared.
    if (Instance == this) Instance = nullptr;
}

bool GlobalMgr::VitalitySystem() {
    return Instance ? Instance->vitalitySystem : true;
}

Arcade_FallType GlobalMgr::ArcedeFall() {
    return Instance ? Instance->arcedeFall : Arcade_FallType::随机石块;
}

FirstGameMode GlobalMgr::FirstMode() {
    return Instance ? Instance->firstMode : FirstGameMode::正常模式;
}

int GlobalMgr::ArcadeUnlockLevel() {
    return FirstArcadeMode() ? 0 : 1;
}

bool GlobalMgr::FirstArcadeMode() {
    return FirstMode() == FirstGameMode::娱乐模式;
}

void GlobalMgr::ReportAnalytics(AnalyticType type, const AnalyticData& data) {
    if (Instance) Instance->reported.Invoke(type, data);
    // The signal comes before this check, so listeners get repeated reports while the note is
    // limited to once.
    if (AnalyticFirst) return;
    AnalyticFirst = true;
    // A note for developers of other platforms, not a failure.
    if (GameMgr::GameDebug()) eng::Log::Info("抖音平台点击跳转至埋点数据分析(其他平台忽略)");
}
