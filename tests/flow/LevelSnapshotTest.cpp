/*
 * Checks the saved form of a level in play. Write turns a Level_Snapshot into text, Read sorts a
 * text into Ok, Later, Earlier or Broken, and Settle then corrects the values or refuses the
 * record. Settle comes after Read because a text that reads well can still hold numbers out of
 * range or lists that contradict the tiles. Cases that need a whole record start from Sample(),
 * which is consistent, and spoil just the part they are about.
 */
#include <gtest/gtest.h>

#include "game/flow/LevelSnapshot.h"
#include "support/LogCapture.h"

namespace {

// A small level as the game writes it: three heap tiles, one resting in the bar, one on its way.
Level_Snapshot Sample() {
    Level_Snapshot s;
    s.version = LevelSnapshot::kVersion;
    s.level = 3;
    s.timer = 300;
    s.countdownStart = 420;
    s.remaining = {TILE_TYPE::BAM_1, TILE_TYPE::BAM_2, TILE_TYPE::DOT_D5, TILE_TYPE::CRAK_3,
                   TILE_TYPE::BAM_1};
    // Tiles are made in the order of remaining, so tile i has type remaining[i]. The bar and
    // flying lists below refer to tiles by this index.
    for (TILE_TYPE t : s.remaining) {
        Snapshot_Tile tile;
        tile.type = t;
        tile.position = {0.5f, 0.3f, -2};
        s.tiles.push_back(tile);
    }
    // State and list have to agree: tile 3 is suspended and listed in bar, tile 4 is moving and
    // listed in flying. Changing one without the other makes Settle refuse the record.
    s.tiles[3].state = TILE_STATE::SUSPEND;
    s.tiles[4].state = TILE_STATE::MOVEMENT;
    s.bar = {3};
    s.flying = {4};
    return s;
}

LevelSnapshot::Verdict ReadBack(const std::string& text, Level_Snapshot& out) {
    std::string why;
    return LevelSnapshot::Read(text, out, why);
}

TEST(LevelSnapshotRead, AWrittenRecordReadsBackTheSame) {
    const Level_Snapshot s = Sample();
    Level_Snapshot back;
    ASSERT_EQ(ReadBack(LevelSnapshot::Write(s), back), LevelSnapshot::Verdict::Ok);
    std::string why;
    // The 10 is the highest level the record may name. Level 3 lies below it, so Settle should
    // find nothing to correct.
    ASSERT_TRUE(LevelSnapshot::Settle(back, 10, why)) << why;
    // Comparing the two texts covers all that is written without naming the fields one by one.
    EXPECT_EQ(LevelSnapshot::Write(back), LevelSnapshot::Write(s));
}

// The version decides first: a later one is not ours, an older layout and anything unreadable are not
// laid out.
TEST(LevelSnapshotRead, TellsLaterEarlierAndBrokenRecordsApart) {
    using V = LevelSnapshot::Verdict;
    // Both differ from a good record by their version alone, one step up or down, so nothing else
    // can decide the verdict.
    Level_Snapshot later = Sample(), earlier = Sample();
    later.version = LevelSnapshot::kVersion + 1;
    earlier.version = LevelSnapshot::kVersion - 1;
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const struct {
        const char* name;
        std::string text;
        V verdict;
    } cases[] = {
        {"later", LevelSnapshot::Write(later), V::Later},
        {"earlier", LevelSnapshot::Write(earlier), V::Earlier},
        {"not JSON", "{\"version\":1,", V::Broken},
        {"no version", "{\"level\":3}", V::Broken},
        {"an array", "[1,2,3]", V::Broken},
        {"nested past the limit", deep, V::Broken},
        {"a field of the wrong kind", "{\"version\":1,\"tiles\":\"many\"}", V::Broken},
    };
    LogCapture log;
    for (const auto& c : cases) {
        Level_Snapshot out;
        EXPECT_EQ(ReadBack(c.text, out), c.verdict) << c.name;
    }
}

// Values past their range are held to it, each with a line; the record still plays.
TEST(LevelSnapshotSettle, HoldsValuesToTheirRangeWithALogLine) {
    Level_Snapshot s = Sample();
    s.level = 99;
    s.slotExtra = 7;
    s.combo = -4;
    s.timer = -10;
    s.giftProb = 40;
    s.tiles[0].position = {1e6f, 0, 0};
    // An orientation of length zero has no direction and cannot be scaled to unit length, so
    // Settle replaces it with the identity, where qw is 1.
    s.tiles[1].qw = s.tiles[1].qx = s.tiles[1].qy = s.tiles[1].qz = 0;
    s.tiles[2].qw = 2;  // not of unit length
    LogCapture log;
    std::string why;
    ASSERT_TRUE(LevelSnapshot::Settle(s, 12, why)) << why;
    // Held to the 12 passed to Settle, not to a fixed maximum.
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.slotExtra, 2);
    EXPECT_EQ(s.combo, 1);
    // The lowest time left is -1, not 0, so -10 is raised only that far.
    EXPECT_EQ(s.timer, -1);
    EXPECT_EQ(s.giftProb, 10);
    EXPECT_LE(s.tiles[0].position.x, 200);
    EXPECT_EQ(s.tiles[1].qw, 1);
    // An orientation of the wrong length is scaled rather than replaced: a qw of 2 divided by the
    // length 2 gives 1.
    EXPECT_FLOAT_EQ(s.tiles[2].qw, 1);
    // One phrase for each kind of correction that must be logged. The rescaled orientation of tile
    // 2 is not among them.
    for (const char* what : {"level", "unlocked slots", "combo", "time left", "gift chance",
                             "outside the field", "no orientation"})
        EXPECT_TRUE(log.Contains(what)) << what;
}

// Parts that do not fit together are refused whole: no half of such a level is laid out.
TEST(LevelSnapshotSettle, RefusesPartsThatDoNotFitTogether) {
    const struct {
        const char* name;
        // Applied to a fresh Sample(), whose tile indices run from 0 to 4. A bar of {9} therefore
        // points past the tiles, and flying {3} lists tile 3 a second time, as bar already holds
        // it.
        void (*spoil)(Level_Snapshot&);
    } cases[] = {
        {"bar index outside the field", [](Level_Snapshot& s) { s.bar = {9}; }},
        {"a tile twice in the bar", [](Level_Snapshot& s) { s.flying = {3}; }},
        {"a heap tile listed in the bar", [](Level_Snapshot& s) { s.bar = {0}; }},
        {"a bar tile not listed", [](Level_Snapshot& s) { s.bar.clear(); }},
        {"unknown tile type", [](Level_Snapshot& s) { s.tiles[0].type = static_cast<TILE_TYPE>(150); }},
        {"the gift's type on a heap tile",
         [](Level_Snapshot& s) { s.tiles[0].type = TILE_TYPE::DRAGON_PROP; }},
        {"unknown remaining type",
         [](Level_Snapshot& s) { s.remaining.push_back(static_cast<TILE_TYPE>(-1)); }},
        {"an arcade game with a level's tiles", [](Level_Snapshot& s) { s.mode = GAME_MODE::ARCADE; }},
        {"an unknown mode", [](Level_Snapshot& s) { s.mode = static_cast<GAME_MODE>(7); }},
        {"the menu", [](Level_Snapshot& s) { s.state = GAME_STATE::MENU; }},
        {"no tiles and no pour",
         [](Level_Snapshot& s) {
             // The two lists are emptied along with the tiles. Otherwise their old indices would
             // be enough to refuse the record, and the missing tiles would go untested.
             s.tiles.clear();
             s.bar.clear();
             s.flying.clear();
         }},
        {"a challenge without its day",
         [](Level_Snapshot& s) {
             s.mode = GAME_MODE::CHALLENGE;
             // Correct in form, but February has no 30th day, so checking the digits alone is not
             // enough.
             s.challengeDate = "2026-02-30";
         }},
        {"a bar fuller than its slots",
         [](Level_Snapshot& s) {
             // The three tiles are added with matching state and list entries, so only their
             // number is wrong: four then rest in the bar with a fifth on its way.
             for (int i = 0; i < 3; ++i) {
                 Snapshot_Tile t;
                 t.type = TILE_TYPE::DOT_D5;
                 t.state = TILE_STATE::SUSPEND;
                 s.tiles.push_back(t);
                 // The tile has to be pushed first, as its index is the new size less one.
                 s.bar.push_back(static_cast<int>(s.tiles.size()) - 1);
             }
         }},
    };
    LogCapture log;
    for (const auto& c : cases) {
        Level_Snapshot s = Sample();
        c.spoil(s);
        std::string why;
        EXPECT_FALSE(LevelSnapshot::Settle(s, 10, why)) << c.name;
        // A refusal must also give its reason, so that the caller has something to report.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

}  // namespace
