#include "app/driver/SnapshotParts.h"

#include "game/meta/DailyMgr.h"
#include "game/meta/DailyRewardItem.h"

namespace Snapshot {

namespace {
const char* StateName(DailyRewardState s) {
    switch (s) {
        case DailyRewardState::Before:
            return "Before";
        case DailyRewardState::Now:
            return "Now";
        case DailyRewardState::After:
            break;
    }
    return "After";
}
}  // namespace

void AddDaily(Json& s) {
    const DailyMgr* d = DailyMgr::Instance;
    if (!d) {
        s["daily"] = nullptr;
        return;
    }
    // Each day's look: its state and which of the two colours it wears (1: the day being claimed).
    Json days = Json::array();
    for (const DailyRewardItem* item : d->rewardItems) {
        if (!item) continue;
        days.push_back({{"state", StateName(item->state)}, {"color", item->color == d->colors[1] ? 1 : 0}});
    }
    s["daily"] = {{"due", DailyMgr::DailyReward()}, {"days", std::move(days)}};
}

}  // namespace Snapshot
