/*
 * Checks the level and score rankings in three layers: the formulas that turn cleared levels or
 * seconds into a place, the lists of neighbours built around that place, and the rows, tips and
 * medal that display them. The tests reach RankMgr through its Instance and drive it directly,
 * through DataMgr, or by finishing a challenge. Names and score gaps vary between builds, so the
 * tests assert ranges and rebuild the lists many times instead of expecting fixed rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/data/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RankItem.h"
#include "game/meta/RankMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

class RankLists : public GameSceneFixture {
protected:
    // One frame runs before the test body. The first test reads a filled level list without any
    // other call, so the managers must have started by then.
    RankLists() { Step(); }
    RankMgr& R() { return *RankMgr::Instance; }

    // The row shows the entry: rank, name, value (and the time in the score list).
    static void ExpectShows(const RankItem& row, const RankInfo& e, const eng::SpritePtr& sprite) {
        EXPECT_EQ(row.text_Rank->GetText(), std::to_string(e.rank));
        EXPECT_EQ(row.text_Name->GetText(), e.name);
        EXPECT_EQ(row.text_Score->GetText(), std::to_string(e.value));
        // A row without a time column has a null text_Time, and the pointer is tested before it is
        // used.
        if (row.text_Time) {
            EXPECT_EQ(row.text_Time->GetText(), GameMgr::GetTimeFormat(e.time));
        }
        EXPECT_EQ(row.img_Mask->GetSprite(), sprite);
    }
    // Duplicates collapse in the set, so a size equal to the list's proves that no two entries
    // share a name.
    static std::set<std::string> Names(const std::vector<RankInfo>& list) {
        std::set<std::string> out;
        for (const RankInfo& e : list) out.insert(e.name);
        return out;
    }
};

TEST_F(RankLists, ANewPlayerStandsLastOfEightAtTheEndOfAMillion) {
    // The index counts from 1, so 8 means list[7].
    EXPECT_EQ(R().levelRankIndex, 8);
    EXPECT_EQ(R().lastLevels, 0);
    const std::vector<RankInfo>& list = R().list_LevelRank;
    ASSERT_EQ(list.size(), 8u);
    ASSERT_EQ(R().levelRankItems.size(), 8u);
    for (size_t i = 0; i < list.size(); ++i) {
        // The ranks run from 999992 to 999999, and the player holds the last of them.
        EXPECT_EQ(list[i].rank, 999992 + static_cast<int>(i));
        EXPECT_EQ(list[i].value, 0);
        EXPECT_EQ(list[i].player, i == 7);
        ExpectShows(*R().levelRankItems[i], list[i], R().sprites[0]);
    }
    EXPECT_EQ(list[7].name, "我");
    EXPECT_EQ(Names(list).size(), 8u);
    // The player is displayed twice: inside the list with sprites[0] like the neighbours, and in a
    // separate row with sprites[1].
    ExpectShows(*R().levelPlayerItem, list[7], R().sprites[1]);
}

// Each write of the unlocked level rebuilds the list; the player is fourth, with three players ahead by
// one, two and three levels and the ones behind a level less each (never below none).
TEST_F(RankLists, ClearedLevelsPutThePlayerFourthAmongNeighboursALevelApart) {
    const struct {
        // The last case stops at INT_MAX - 1 because the loop stores cleared + 1, which must still
        // fit an int.
        int cleared, rank;
    } cases[] = {{1, 220022}, {2, 217865}, {100, 111112}, {1000, 20203}, {INT_MAX - 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared));
        // The stored value is the unlocked level, one past the last cleared one. This write alone
        // must refresh the list, as nothing else is called before the checks.
        DataMgr::SetLevel_Unlocks(c.cleared + 1);
        EXPECT_EQ(RankMgr::LevelRank(c.cleared), c.rank);
        const std::vector<RankInfo>& list = R().list_LevelRank;
        ASSERT_EQ(list.size(), 8u);
        // Fourth place needs three players ahead. With rank 1 there are none, so the player moves
        // up to the first row.
        const int index = std::clamp(c.rank, 1, 4);
        EXPECT_EQ(R().levelRankIndex, index);
        const RankInfo& me = list[static_cast<size_t>(index - 1)];
        EXPECT_TRUE(me.player);
        EXPECT_EQ(me.rank, c.rank);
        EXPECT_EQ(me.value, c.cleared);
        for (int i = 0; i < 8; ++i) {
            const int gap = i + 1 - index;  // below the player when positive
            const RankInfo& e = list[static_cast<size_t>(i)];
            EXPECT_EQ(e.rank, c.rank + gap);
            // With 1 level cleared and index 4, the gaps run from -3 to 4 and the values are 4, 3,
            // 2, 1, 0, 0, 0, 0. The sum for players ahead is made in long long, so that it can be
            // capped at INT_MAX instead of overflowing.
            const long long expected =
                gap < 0 ? std::min<long long>(1LL * c.cleared - gap, INT_MAX) : std::max(c.cleared - gap, 0);
            EXPECT_EQ(e.value, expected) << "row " << i + 1;
            ExpectShows(*R().levelRankItems[static_cast<size_t>(i)], e, R().sprites[0]);
        }
        ExpectShows(*R().levelPlayerItem, me, R().sprites[1]);
    }
    // Every level cleared moves the player up.
    for (int l = 1; l < 500; ++l) ASSERT_LT(RankMgr::LevelRank(l + 1), RankMgr::LevelRank(l)) << l;
}

TEST_F(RankLists, TheTimeDecidesTheScorePlace) {
    const struct {
        // Up to 120 s the place is 1, one second more drops it to 106, and long times end at
        // 99999. Negative time counts as first place too.
        int time, rank;
    } cases[] = {{-5, 1},    {0, 1},       {120, 1},      {121, 106},
                 {126, 883}, {180, 11095}, {1000, 99999}, {INT_MAX, 99999}};
    for (const auto& c : cases) {
        EXPECT_EQ(RankMgr::ScoreRank(c.time), c.rank) << c.time << " s";
        // A negative time goes to the formula only; the list is built from 0 s instead, which
        // gives the same place 1.
        R().Set_ScoreRankList(std::max(c.time, 0), 10);
        EXPECT_EQ(R().scoreRank, c.rank);
        EXPECT_EQ(R().scoreRankIndex, std::min(c.rank, 3));
    }
}

// The players ahead are 1..3 s faster and 1..10 points better per place, the ones behind as much slower
// and worse (never below 0 points); the player's own row is pinned under the list.
TEST_F(RankLists, NeighboursOfTheScorePlaceAreAFewSecondsAndPointsApart) {
    const struct {
        // The place is passed in directly, so 2 and 3 can be tested although the formula jumps
        // from 1 at 120 s to 106 at 121 s.
        int rank, time, score;
        const char* tip;
    } cases[] = {
        {1, 95, 48, "恭喜！成功获得第一名!"},
        {2, 130, 60, "再接再厉，距离第一名越来越近了!"},
        {3, 140, 30, "再接再厉，距离第一名越来越近了!"},
        {2100, 200, 5, "再接再厉，距离第一名越来越近了!"},
    };
    const size_t rows = R().scoreRankItems.size();
    // The player can stand in the third row, so the list needs at least three.
    ASSERT_GE(rows, 3u);
    for (const auto& c : cases) {
        // The gaps differ from draw to draw; twenty builds give a value outside its range more
        // chances to show up.
        for (int draw = 0; draw < 20; ++draw) {
            SCOPED_TRACE("rank " + std::to_string(c.rank) + " draw " + std::to_string(draw));
            R().Fill_ScoreRankList(c.rank, c.time, c.score);
            const int index = std::min(c.rank, 3);
            EXPECT_EQ(R().scoreRankIndex, index);
            EXPECT_EQ(R().Get_ScoreRankTips(), c.tip);
            const std::vector<RankInfo>& list = R().list_ScoreRank;
            ASSERT_EQ(list.size(), rows);
            for (int i = 0; i < static_cast<int>(rows); ++i) {
                const RankInfo& e = list[static_cast<size_t>(i)];
                const int gap = i + 1 - index;
                const int g = std::abs(gap);
                EXPECT_EQ(e.rank, c.rank + gap);
                EXPECT_EQ(e.player, gap == 0);
                if (gap < 0) {
                    // Each place has its own band: 1 to 3 s at one place's distance, 4 to 6 s at
                    // two. The bands don't overlap, so times stay in strict order whatever is
                    // drawn. Points work alike with 1 to 10, then 11 to 20.
                    EXPECT_GE(c.time - e.time, 3 * g - 2);
                    EXPECT_LE(c.time - e.time, 3 * g);
                    EXPECT_GE(e.value - c.score, 10 * g - 9);
                    EXPECT_LE(e.value - c.score, 10 * g);
                } else if (gap > 0) {
                    EXPECT_GE(e.time - c.time, 3 * g - 2);
                    EXPECT_LE(e.time - c.time, 3 * g);
                    // Both ends are cut at 0. A score of 48 allows 38 to 47 one place behind; a
                    // score of 5 allows 0 to 4 there and exactly 0 from two places on.
                    EXPECT_GE(e.value, std::max(c.score - 10 * g, 0));
                    EXPECT_LE(e.value, std::max(c.score - 10 * g + 9, 0));
                } else {
                    EXPECT_EQ(e.name, "我");
                    EXPECT_EQ(e.time, c.time);
                    EXPECT_EQ(e.value, c.score);
                    ExpectShows(*R().scorePlayerItem, e, R().sprites[1]);
                }
                ExpectShows(*R().scoreRankItems[static_cast<size_t>(i)], e, R().sprites[0]);
            }
            EXPECT_EQ(Names(list).size(), rows);
        }
    }
}

TEST_F(RankLists, NamesComeFromThePoolAndAShortPoolIsReusedWithALogLine) {
    const std::vector<std::string> pool = RankMgr::DefaultNames();
    ASSERT_EQ(pool.size(), 44u);
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), 44u);
    EXPECT_EQ(pool.front(), "Nessa");
    EXPECT_EQ(pool.back(), "无敌");
    // Names are drawn anew on each rebuild, so the uniqueness check is repeated.
    for (int rebuild = 0; rebuild < 30; ++rebuild) {
        R().Set_LevelRankList();
        for (const RankInfo& e : R().list_LevelRank)
            if (!e.player) {
                EXPECT_NE(std::find(pool.begin(), pool.end(), e.name), pool.end()) << e.name;
            }
        EXPECT_EQ(Names(R().list_LevelRank).size(), 8u);
    }
    // The message must be absent up to here, otherwise finding it below would not prove that the
    // short pool caused it.
    EXPECT_FALSE(LoggedError("名字将重复"));

    // Three names for seven neighbours: the first three differ, then names repeat; the list is built.
    R().names = {"甲", "乙", "丙"};
    R().Set_LevelRankList();
    const std::vector<RankInfo>& list = R().list_LevelRank;
    ASSERT_EQ(list.size(), 8u);
    // The player is still eighth, so the first three entries are neighbours and must use up the
    // pool before a name returns.
    EXPECT_EQ(Names({list.begin(), list.begin() + 3}).size(), 3u);
    EXPECT_EQ(Names(list), (std::set<std::string>{"甲", "乙", "丙", "我"}));
    EXPECT_TRUE(LoggedError("名字将重复"));
    // With no names at all the list is still built. Place 5 puts the player in the third row, so
    // the front entry is a neighbour and keeps the default name of RankInfo.
    R().names.clear();
    R().Fill_ScoreRankList(5, 150, 20);
    EXPECT_EQ(R().list_ScoreRank.front().name, RankInfo{}.name);
}

// The places reach the screens: the medal and the tip of a won challenge, the menu list's entrance.
TEST_F(RankLists, AWonChallengeShowsItsPlaceAndTheMenuListEntersForEighthOrFourth) {
    ASSERT_TRUE(ReachMenu());
    CanvasMgr& canvas = *CanvasMgr::Instance;
    const Result_Info& r = canvas.result_Info;
    const struct {
        float seconds;
        int rank;
        const char* clip;
        const char* tip;
        bool medal;  // only a real first place claims one: the third row can be place 3103
    } wins[] = {{95.5f, 1, "ScoreRanking_No1", "恭喜！成功获得第一名!", true},
                {140, 3103, "ScoreRanking_No3", "再接再厉，距离第一名越来越近了!", false}};
    for (const auto& w : wins) {
        SCOPED_TRACE(w.rank);
        // Mode, time and score are set before Game_Result, because the place is expected as soon
        // as that call returns.
        Game().mode = GAME_MODE::CHALLENGE;
        Game().levelTimer = w.seconds;
        DataMgr::SetGame_Scores(48);
        Game().Game_Result(true, false);
        EXPECT_EQ(R().scoreRank, w.rank);
        ASSERT_TRUE(RunUntil([&] { return r.ani_ScoreRanking->IsPlaying(w.clip); }, 1));
        RunSeconds(0.6);
        const eng::Transform* medal = r.obj_WinRank->GetTransform().Find("Medal");
        // This check aborts the test on failure, since the pointer is dereferenced next.
        ASSERT_NE(medal, nullptr);
        EXPECT_EQ(medal->Owner().ActiveSelf(), w.medal);
        ASSERT_TRUE(Press("RankContinue"));
        EXPECT_EQ(r.text_Rank->GetText(), "排名: " + std::to_string(w.rank));
        EXPECT_EQ(r.text_RankTips->GetText(), w.tip);
        PopupMgr::Hide(GAME_POPUP::NONE);
        RunSeconds(0.4);
    }
    Game().Game_Menu(false);
    // The menu state alone is not enough: the wait also lasts until the transition has ended,
    // before a button is pressed.
    ASSERT_TRUE(
        RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 4));
    eng::Animation& entrance = *canvas.menu_Info.ani_LevelRank;
    ASSERT_TRUE(Press("Ranking"));
    EXPECT_TRUE(entrance.IsPlaying("LevelRanking_No8"));
    ASSERT_TRUE(Press("RankingClose"));
    RunSeconds(0.4);
    // Unlocking level 6 means five cleared levels, which moves the player from eighth to fourth.
    // The list is closed first, so that opening it again plays the other entrance.
    DataMgr::SetLevel_Unlocks(6);
    ASSERT_TRUE(Press("Ranking"));
    EXPECT_TRUE(entrance.IsPlaying("LevelRanking_No4"));
}

}  // namespace
