/*
 * Copies DataMgr's values into "data". They all come from static getters, so there is no instance
 * to check and no null branch, unlike parts that read a manager object. Json is an ordered type,
 * so the keys come out in the order listed here.
 */
#include "app/driver/SnapshotParts.h"

#include "game/flow/DataMgr.h"

namespace Snapshot {

void AddData(Json& s) {
    s["data"] = {{"Level", DataMgr::Level()},
                 {"Level_Unlocks", DataMgr::Level_Unlocks()},
                 {"Prop1_Count", DataMgr::Prop1_Count()},
                 {"Prop2_Count", DataMgr::Prop2_Count()},
                 {"Prop3_Count", DataMgr::Prop3_Count()},
                 {"Prop4_Count", DataMgr::Prop4_Count()},
                 {"Rewarded_Count", DataMgr::Rewarded_Count()},
                 {"Completed_Count", DataMgr::Completed_Count()},
                 {"TotalStars", DataMgr::TotalStars()},
                 {"Game_Scores", DataMgr::Game_Scores()},
                 {"Level_Lv", DataMgr::Level_Lv()},
                 {"ArcadeLevel", DataMgr::ArcadeLevel()},
                 {"GameGuide_1", DataMgr::GameGuide_1()},
                 {"ArcadeGuide", DataMgr::ArcadeGuide()}};
}

}  // namespace Snapshot
