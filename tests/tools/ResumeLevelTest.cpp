#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/puzzle/UITileBar.h"
#include "game/ui/BatterItem.h"
#include "support/LogCapture.h"
#include "tools/DriverFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The game headless on one store, quit and launched again as a player would.
class ResumeLevel : public DriverFixture {
public:
    ResumeLevel() {
        DataMgr::SetGameGuide_1(false);
        DataMgr::SetLevel_Unlocks(6);
        Start(AppOptions{}, 21);
    }
    bool Ok(const std::string& line) { return Run(line)["ok"].get<bool>(); }
    GameMgr& Game() { return *GameMgr::Instance; }

    // From the menu into play, the rules closed, the heap given a moment.
    bool Play(GAME_MODE mode, int level = 3) {
        if (!Ok("until view=MENU 10")) return false;
        if (PopupMgr::IsOpen(GAME_POPUP::DAILY)) PopupMgr::Hide(GAME_POPUP::DAILY);
        Run("wait 0.5");
        DataMgr::SetLevel(level);
        Game().mode = mode;
        Game().Game_Ready(true, false, mode == GAME_MODE::CHALLENGE);
        return Ok("until popup=RULE 30") && Ok("wait 0.5") && Ok("press RuleClose") &&
               Ok("until state=GAME 3") && Ok("wait 1.5");
    }
    // Taps the first tiles the ray reaches, one frame apart; true when `n` are on their way.
    bool TapTiles(int n) {
        for (int tapped = 0; tapped < n;) {
            const Json s = Run("state");
            int pick = -1;
            for (const auto& t : s["heap"])
                if (t["state"] == "NORMAL" && t["tappable"]) {
                    pick = t["i"];
                    break;
                }
            if (pick < 0 || !Ok("tap_tile " + std::to_string(pick))) return false;
            ++tapped;
        }
        return !TileBar::Instance->suspends.empty();
    }
    // The launch after this one, up to the prompt.
    bool Relaunch() { return Ok("restart") && Ok("wait 2.5") && ResumeMgr::Instance->Prompting(); }
};

void ExpectSameField(const Level_Snapshot& a, const Level_Snapshot& b) {
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.challengeDate, b.challengeDate);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.remaining, b.remaining);
    EXPECT_EQ(a.totalKinds, b.totalKinds);
    ASSERT_EQ(a.tiles.size(), b.tiles.size());
    for (size_t i = 0; i < a.tiles.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        EXPECT_EQ(a.tiles[i].type, b.tiles[i].type);
        const bool lit = a.tiles[i].state == TILE_STATE::HIGHLIGHT;  // the finger is not there any more
        EXPECT_EQ(lit ? TILE_STATE::NORMAL : a.tiles[i].state, b.tiles[i].state);
        EXPECT_EQ(a.tiles[i].faceDown, b.tiles[i].faceDown);
        EXPECT_NEAR(glm::distance(a.tiles[i].position, b.tiles[i].position), 0, 1e-3);
    }
    EXPECT_EQ(a.bar, b.bar);
    EXPECT_EQ(a.flying, b.flying);
    EXPECT_EQ(a.slotExtra, b.slotExtra);
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_NEAR(a.timer, b.timer, 1e-3);
    EXPECT_NEAR(a.levelTimer, b.levelTimer, 1e-3);
    EXPECT_EQ(a.giftProb, b.giftProb);
}

// Each moment of a level: how to get there, and what play looks like once the prompt is answered.
struct Moment {
    const char* name;
    std::function<bool(ResumeLevel&)> reach;
    GAME_STATE after;
    std::function<void(ResumeLevel&, const Level_Snapshot& before)> check;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class ResumeMoments : public ResumeLevel, public ::testing::WithParamInterface<Moment> {};

TEST_P(ResumeMoments, ComesBackAsItWasAfterARelaunchOnTheSameStore) {
    const Moment& m = GetParam();
    ASSERT_TRUE(m.reach(*this)) << m.name;
    // The record as the store holds it is what the next launch finds.
    ASSERT_TRUE(ResumeMgr::Instance->Save());
    Level_Snapshot before;
    std::string why;
    ASSERT_EQ(LevelSnapshot::Read(eng::PrefStore::Current().GetString(LevelSnapshot::kKey), before, why),
              LevelSnapshot::Verdict::Ok)
        << why;
    const int vitality = VitalityMgr::Vitality();
    ASSERT_TRUE(Relaunch());
    // Laid out under the prompt: nothing charged again, the tiles where they were.
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_EQ(VitalityMgr::Vitality(), vitality);
    Level_Snapshot laid;
    ASSERT_TRUE(ResumeMgr::Capture(laid));
    ExpectSameField(before, laid);
    ASSERT_TRUE(Ok("press ResumeGame"));
    EXPECT_FALSE(ResumeMgr::Instance->Prompting());
    EXPECT_EQ(Game().state, m.after) << GameStateName(Game().state);
    if (m.check) m.check(*this, before);
    // And the record it keeps from here tells the same level.
    Level_Snapshot again;
    ASSERT_TRUE(ResumeMgr::Capture(again));
    EXPECT_EQ(again.mode, before.mode);
    EXPECT_EQ(again.level, before.level);
    EXPECT_EQ(again.challengeDate, before.challengeDate);
    EXPECT_NEAR(again.levelTimer, before.levelTimer, ResumeMgr::kSaveInterval);
}

const Moment kMoments[] = {
    {"PourDone", [](ResumeLevel& t) { return t.Play(GAME_MODE::LEVEL); }, GAME_STATE::GAME,
     [](ResumeLevel& t, const Level_Snapshot& before) {
         Level_Snapshot now;
         ASSERT_TRUE(ResumeMgr::Capture(now));
         ExpectSameField(before, now);
         // The clock runs again from where it stood.
         t.Run("wait 1");
         EXPECT_NEAR(t.Game().levelTimer, before.levelTimer + 1, 0.1);
     }},
    {"TilesInFlight", [](ResumeLevel& t) { return t.Play(GAME_MODE::LEVEL) && t.TapTiles(2); },
     GAME_STATE::GAME,
     [](ResumeLevel&, const Level_Snapshot& before) {
         // The flights ended at once: each tile rests in the bar or left with a meld.
         const TileBar& bar = *TileBar::Instance;
         EXPECT_TRUE(bar.suspends.empty());
         int units = 0;
         for (const TileItem* tile : bar.tiles) {
             EXPECT_EQ(tile->state, TILE_STATE::SUSPEND);
             units += static_cast<int>(tile->length);
         }
         EXPECT_EQ(bar.slots, units);
         EXPECT_GE(bar.tiles.size() + (before.tiles.size() - TileMgr::Instance->tiles_All.size()),
                   before.bar.size() + before.flying.size());
     }},
    {"LayoutCovered", [](ResumeLevel& t) { return t.Play(GAME_MODE::LEVEL, 4); }, GAME_STATE::GAME,
     [](ResumeLevel&, const Level_Snapshot& before) {
         // Covering comes back with the tiles: the same ones are dimmed.
         ASSERT_TRUE(before.matching);
         int dimmed = 0;
         for (const Snapshot_Tile& tile : before.tiles) dimmed += tile.state == TILE_STATE::DISABLE;
         EXPECT_GT(dimmed, 0);
         Level_Snapshot now;
         ASSERT_TRUE(ResumeMgr::Capture(now));
         ExpectSameField(before, now);
     }},
    {"SlotUnlocked",
     [](ResumeLevel& t) {
         return t.Play(GAME_MODE::LEVEL) && t.Ok("press SlotReward") && TileBar::Instance->slot_Extra == 1;
     },
     GAME_STATE::GAME,
     [](ResumeLevel&, const Level_Snapshot&) {
         // The seventh slot stays open and its button gone; the eighth can still be bought.
         const UITileBar& ui = *TileBar::Instance->slot_TileBar;
         EXPECT_EQ(TileBar::Instance->Capacity(), 7);
         EXPECT_FALSE(ui.obj_Slot7Reward->ActiveSelf());
         EXPECT_TRUE(ui.obj_Slot8Reward->ActiveSelf());
     }},
    {"ReviveOfferOpen",
     [](ResumeLevel& t) {
         if (!t.Play(GAME_MODE::LEVEL)) return false;
         t.Game().timer = 0.05f;
         return t.Ok("until state=SELECTED 2");
     },
     GAME_STATE::SELECTED,
     [](ResumeLevel&, const Level_Snapshot&) {
         EXPECT_TRUE(GameMgr::TimeEnd);
         EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SELECTED));
     }},
    {"PropRunning",
     [](ResumeLevel& t) {
         return t.Play(GAME_MODE::LEVEL) && t.Ok("press Prop_3") && t.Ok("step 3") &&
                t.Game().propRunning == 3;
     },
     GAME_STATE::GAME,
     [](ResumeLevel& t, const Level_Snapshot& before) {
         // The +60 s the flying icon would have brought.
         EXPECT_NEAR(t.Game().timer, before.timer + 60, 0.1);
         EXPECT_EQ(DataMgr::PropCount(3), 0);  // paid once, before the relaunch
     }},
    {"RedealPouring",
     [](ResumeLevel& t) {
         return t.Play(GAME_MODE::LEVEL) && t.Ok("press Prop_2") && t.Ok("step 12") &&
                TileMgr::Instance->Creating();
     },
     GAME_STATE::PAUSED,
     [](ResumeLevel& t, const Level_Snapshot& before) {
         // The redeal pours every tile still in play again, then play goes on.
         EXPECT_TRUE(before.redealing);
         ASSERT_TRUE(t.Ok("until state=GAME 10"));
         EXPECT_EQ(TileMgr::Instance->tiles_All.size(), before.remaining.size());
         EXPECT_EQ(DataMgr::PropCount(2), 0);
     }},
    {"GiftOfferOpen",
     [](ResumeLevel& t) {
         if (!t.Play(GAME_MODE::LEVEL)) return false;
         TileMgr::Instance->tile_PropProb = 10;
         GameMgr::Matching = false;
         TileMgr::Instance->Create_PropTile(false);
         return t.Ok("step 2") && RewardMgr::Instance->IsShowing(RewardMgr::Kind::Prop);
     },
     GAME_STATE::PAUSED,
     [](ResumeLevel&, const Level_Snapshot&) {
         EXPECT_TRUE(RewardMgr::Instance->IsShowing(RewardMgr::Kind::Prop));
         EXPECT_NE(TileMgr::Instance->tile_PropItem, nullptr);
     }},
    {"PastChallenge",
     [](ResumeLevel& t) {
         if (!t.Ok("until view=MENU 10")) return false;
         ChallengeMgr::Instance->SelectDate(eng::DateTime::FromParts(2026, 3, 15).value());
         return t.Play(GAME_MODE::CHALLENGE);
     },
     GAME_STATE::GAME,
     [](ResumeLevel&, const Level_Snapshot& before) {
         EXPECT_EQ(before.challengeDate, "2026-03-15");
         // A win marks the day that was played, not today.
         EXPECT_EQ(LevelSnapshot::DayText(ChallengeMgr::Instance->nowTime), "2026-03-15");
         EXPECT_EQ(GameMgr::Instance->mode, GAME_MODE::CHALLENGE);
     }},
};

INSTANTIATE_TEST_SUITE_P(Moments, ResumeMoments, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// An arcade game is not laid out again: the next launch starts its stage afresh, straight from the
// loading screen, nothing charged, and says so.
TEST_F(ResumeLevel, AnArcadeGameComesBackAsAFreshGameOfItsStage) {
    DataMgr::SetArcadeLevel(3);
    DataMgr::SetArcadeGuide(false);
    ASSERT_TRUE(Ok("until view=MENU 10"));
    PopupMgr::Hide(GAME_POPUP::NONE);
    Game().mode = GAME_MODE::ARCADE;
    Game().Arcade_Ready();
    ASSERT_TRUE(Ok("until state=GAME 20"));
    ASSERT_TRUE(Ok("wait 3"));
    ASSERT_TRUE(ResumeMgr::Instance->Save());
    const float timer = Game().timer;
    const int vitality = VitalityMgr::Vitality();
    LogCapture log;
    ASSERT_TRUE(Ok("restart"));
    ASSERT_TRUE(Ok("until state=GAME 20"));
    EXPECT_EQ(Game().mode, GAME_MODE::ARCADE);
    EXPECT_EQ(DataMgr::ArcadeLevel(), 3);
    EXPECT_GT(Game().timer, timer);  // a fresh countdown
    EXPECT_EQ(VitalityMgr::Vitality(), vitality);
    EXPECT_FALSE(ResumeMgr::Instance->Prompting());
    EXPECT_TRUE(log.Contains("the arcade game of stage 3 cannot be laid out again"));
    // Its result takes the record with it.
    Game().Arcade_Result(false);
    EXPECT_FALSE(eng::PrefStore::Current().HasKey(LevelSnapshot::kKey));
}

// A level that ends takes its record with it; a later version's record is left alone, an older one
// is removed, and the game goes to the menu.
TEST_F(ResumeLevel, TheRecordGoesWhenTheLevelEndsAndOnlyThisVersionsIsResumed) {
    ASSERT_TRUE(Play(GAME_MODE::LEVEL));
    ASSERT_TRUE(eng::PrefStore::Current().HasKey(LevelSnapshot::kKey));
    ASSERT_TRUE(Ok("press Setting"));
    ASSERT_TRUE(Ok("wait 0.5"));
    ASSERT_TRUE(Ok("press Home"));
    ASSERT_TRUE(Ok("until view=MENU 5"));
    EXPECT_FALSE(eng::PrefStore::Current().HasKey(LevelSnapshot::kKey));

    LogCapture log;
    const struct {
        int version;
        bool kept;
    } cases[] = {{LevelSnapshot::kVersion + 1, true}, {LevelSnapshot::kVersion - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        eng::PrefStore::Current().SetString(LevelSnapshot::kKey,
                                            "{\"version\":" + std::to_string(c.version) + ",\"level\":2}");
        ASSERT_TRUE(Ok("restart"));
        ASSERT_TRUE(Ok("until view=MENU 10"));
        EXPECT_FALSE(ResumeMgr::Instance->Prompting());
        EXPECT_EQ(eng::PrefStore::Current().HasKey(LevelSnapshot::kKey), c.kept);
    }
    EXPECT_TRUE(log.Contains("left in the store"));
    EXPECT_TRUE(log.Contains("an older layout"));
}

}  // namespace
