/*
 * Runs a table of stored texts through MissionReceiveInfo::FromJson and compares the four arrays
 * and the log with what each row expects. A field that is missing or of the wrong type takes its
 * default, which is why {1, 0, 0}, {1, 5, 1}, {0, 0, 0} and {1, 1} recur, while sound fields
 * beside it are kept. A number out of range goes to the nearest bound: a claim flag of 2 becomes
 * 1, and -1 becomes 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/MissionReceiveInfo.h"
#include "support/LogCapture.h"

namespace {

using Ints = std::vector<int>;

// A stored record as the game reads it back: what is broken is put right with a line naming it, and
// what is sound is kept.
TEST(MissionRecord, ABrokenRecordIsPutRightFieldByField) {
    const struct {
        const char* name;
        std::string text;
        // Arrays of the wrong length are fitted to three daily entries and two achievement levels:
        // extra entries are cut, absent ones take the default for their place.
        Ints desc, target, data, achievements;
        const char* logged;  // nullptr: nothing
    } cases[] = {
        {"sound",
         R"({"daily_Date":"2024/10/5","daily_Desc":[1,7,2],"daily_Target":[1,5,1],"daily_Data":[1,0,1],"achievement_data":[3,4]})",
         {1, 7, 2},
         {1, 5, 1},
         {1, 0, 1},
         {3, 4},
         nullptr},
        {"empty", "", {1, 0, 0}, {1, 5, 1}, {0, 0, 0}, {1, 1}, "malformed"},
        {"cut short", R"({"daily_Desc":[1,)", {1, 0, 0}, {1, 5, 1}, {0, 0, 0}, {1, 1}, "malformed"},
        {"not an object", "[1,2,3]", {1, 0, 0}, {1, 5, 1}, {0, 0, 0}, {1, 1}, "MissionReceiveInfo"},
        {"wrong type",
         R"({"daily_Desc":"seven","achievement_data":[2,2]})",
         {1, 0, 0},
         {1, 5, 1},
         {0, 0, 0},
         {2, 2},
         "daily_Desc"},
        {"negative progress",
         R"({"daily_Desc":[-3,4,0]})",
         {0, 4, 0},
         {1, 5, 1},
         {0, 0, 0},
         {1, 1},
         "daily_Desc[0]: -3 is out of range 0..2147483647; using 0"},
        {"target of nothing",
         R"({"daily_Target":[0,-5,1]})",
         {1, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {1, 1},
         "daily_Target[1]: -5 is out of range 1..2147483647; using 1"},
        {"claim flag",
         R"({"daily_Data":[2,0,-1]})",
         {1, 0, 0},
         {1, 5, 1},
         {1, 0, 0},
         {1, 1},
         "daily_Data[0]"},
        {"achievement levels",
         R"({"achievement_data":[0,2147483647]})",
         {1, 0, 0},
         {1, 5, 1},
         {0, 0, 0},
         {1, MissionReceiveInfo::kMaxLevel},
         "achievement_data[1]"},
        {"short arrays",
         R"({"daily_Desc":[1,3],"achievement_data":[]})",
         {1, 3, 0},
         {1, 5, 1},
         {0, 0, 0},
         {1, 1},
         "daily_Desc has 2 entries instead of 3"},
        {"long arrays",
         R"({"daily_Data":[1,1,0,1,1],"achievement_data":[5,6,7]})",
         {1, 0, 0},
         {1, 5, 1},
         {1, 1, 0},
         {5, 6},
         "achievement_data has 3 entries instead of 2"},
        {"nested too deep",
         std::string(200, '[') + std::string(200, ']'),
         {1, 0, 0},
         {1, 5, 1},
         {0, 0, 0},
         {1, 1},
         "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a line logged for an earlier row cannot satisfy this one.
        LogCapture log;
        const MissionReceiveInfo r = MissionReceiveInfo::FromJson(c.text);
        EXPECT_EQ(r.daily_Desc, c.desc);
        EXPECT_EQ(r.daily_Target, c.target);
        EXPECT_EQ(r.daily_Data, c.data);
        EXPECT_EQ(r.achievement_data, c.achievements);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines.front());
            // The line must also name the stored key, so that a reader of the log can tell which
            // record was put right.
            EXPECT_TRUE(log.Contains(MissionReceiveInfo::kKey));
        } else {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        }
    }
}

}  // namespace
