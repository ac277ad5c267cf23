/*
 * Writes "rewardDialog": the kind showing and its items, or null without a RewardMgr.
 */
#include "app/driver/SnapshotParts.h"

#include "game/meta/RewardMgr.h"

namespace Snapshot {

void AddRewardDialog(Json& s) {
    const RewardMgr* r = RewardMgr::Instance;
    if (!r) {
        s["rewardDialog"] = nullptr;
        return;
    }
    const RewardMgr::Kind kind = r->Showing();
    Json items = nullptr;
    // With no dialog open, reward_Param is not read and "items" stays null.
    if (kind != RewardMgr::Kind::None) items = r->reward_Param.items;
    s["rewardDialog"] = {{"kind", RewardMgr::KindName(kind)}, {"items", std::move(items)}};
}

}  // namespace Snapshot
