/*
 * Writes "levelMap" by flattening the stages of GameMgr's levelItems into one list of level
 * buttons, each built by Item. The key is null when either GameMgr or its map is missing.
 */
#include "app/driver/SnapshotParts.h"

#include "engine/core/SceneObject.h"
#include "game/flow/GameMgr.h"
#include "game/meta/LevelItem.h"
#include "game/meta/LevelItems.h"
#include "game/meta/LevelStageItem.h"

namespace Snapshot {

namespace {

bool Active(const eng::SceneObject* o) {
    return o && o->ActiveSelf();
}

Json Item(const LevelItem& item) {
    int stars = 0;
    // Stars count only while the completed mark is active; otherwise the result is 0, whatever the
    // star objects show.
    if (Active(item.obj_Completed))
        for (const eng::SceneObject* star : item.Obj_Stars) stars += Active(star) ? 1 : 0;
    return {{"name", LevelItem::NameOf(item.level_Index)},
            {"level", item.level_Index},
            {"state", LevelStateName(item.state)},
            {"stars", stars},
            {"box", Active(item.obj_BoxReward)}};
}

}  // namespace

void AddLevelMap(Json& s) {
    const LevelItems* map = GameMgr::Instance ? GameMgr::Instance->levelItems : nullptr;
    if (!map) {
        s["levelMap"] = nullptr;
        return;
    }
    Json items = Json::array();
    // Stage order is kept, and null stages or items are dropped without leaving a gap.
    for (const LevelStageItem* stage : map->stage_Items)
        if (stage)
            for (const LevelItem* item : stage->levels)
                if (item) items.push_back(Item(*item));
    s["levelMap"] = {
        {"stages", map->stages}, {"scrollPos", Round(map->scrollPos)}, {"items", std::move(items)}};
}

}  // namespace Snapshot
