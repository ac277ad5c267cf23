/*
 * Writes "missions" from MissionMgr: the daily missions, the achievements and the menu mark, or
 * null without a manager. Both lists have a fixed length set by MissionReceiveInfo.
 */
#include "app/driver/SnapshotParts.h"

#include "engine/core/SceneObject.h"
#include "game/meta/MissionMgr.h"

namespace Snapshot {

void AddMissions(Json& s) {
    const MissionMgr* m = MissionMgr::Instance;
    if (!m) {
        s["missions"] = nullptr;
        return;
    }
    const MissionReceiveInfo& r = m->receive_Infos;
    Json daily = Json::array();
    // Index j ties the three daily arrays together: progress is read from daily_Desc, the goal
    // from daily_Target, and a 1 in daily_Data means claimed.
    for (size_t j = 0; j < MissionReceiveInfo::kDaily; ++j)
        daily.push_back({{"current", r.daily_Desc[j]},
                         {"target", r.daily_Target[j]},
                         {"claimed", r.daily_Data[j] == 1},
                         {"claimable", m->DailyClaimable(static_cast<int>(j))}});
    Json achievements = Json::array();
    for (int i = 0; i < static_cast<int>(MissionReceiveInfo::kAchievements); ++i)
        achievements.push_back({{"current", MissionMgr::AchievementCurrent(i)},
                                {"target", m->AchievementTarget(i)},
                                {"claimable", m->AchievementClaimable(i)}});
    // "sign" is null when the mark object is unset, which differs from false for a hidden one.
    s["missions"] = {{"daily", std::move(daily)},
                     {"achievements", std::move(achievements)},
                     {"sign", m->obj_Sign ? Json(m->obj_Sign->ActiveSelf()) : Json()}};
}

}  // namespace Snapshot
