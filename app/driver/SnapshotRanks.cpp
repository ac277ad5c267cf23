/*
 * Writes "ranks" from RankMgr: the player's places and both lists, or null without a manager. Rows
 * builds both lists.
 */
#include "app/driver/SnapshotParts.h"

#include <vector>

#include "game/meta/RankMgr.h"

namespace Snapshot {

namespace {

Json Rows(const std::vector<RankInfo>& list, bool withTime) {
    Json rows = Json::array();
    for (const RankInfo& e : list) {
        Json row = {{"rank", e.rank}, {"name", e.name}};
        // Only the score list carries a time. It is added here, before "value", because Json keeps
        // insertion order: rank, name, time, value, player.
        if (withTime) row["time"] = e.time;
        row["value"] = e.value;
        row["player"] = e.player;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

void AddRanks(Json& s) {
    const RankMgr* r = RankMgr::Instance;
    if (!r) {
        s["ranks"] = nullptr;
        return;
    }
    s["ranks"] = {{"levelRankIndex", r->levelRankIndex},
                  {"scoreRank", r->scoreRank},
                  {"scoreRankIndex", r->scoreRankIndex},
                  {"level", Rows(r->list_LevelRank, false)},
                  {"score", Rows(r->list_ScoreRank, true)}};
}

}  // namespace Snapshot
