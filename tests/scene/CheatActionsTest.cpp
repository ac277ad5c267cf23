/*
 * Presses the cheat panel's buttons in a running game and checks that each press changes what its
 * row names and nothing else that is compared. Each table row gives a place in the game, the
 * labels to press there, a wait and an optional effect. The test brings the game to that place,
 * opens the panel, takes one snapshot, presses, waits and takes a second. The effect rewrites the
 * first snapshot into the expected one, and the two are compared as text. A row therefore also
 * fails on a side effect it does not mention.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/driver/Probe.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/debug/CheatMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/ui/BatterItem.h"
#include "scene/GameSceneFixture.h"

namespace {

// What a cheat can change, read back from the running game. `timer` and `layout` move on their own
// during play: only the rows that look at them compare them.
struct Seen {
    // State, popups and dialog are kept as names, so a row can write the expected value as a plain
    // string and a failure reads without a lookup.
    std::string state;
    std::vector<std::string> popups;
    std::string dialog;
    int level = 0, unlocks = 0, levelLv = 0, stars = 0, rewarded = 0, completed = 0;
    int rankedLevels = 0;  // the levels the level ranking counts for the player
    // Index 0 holds prop 1, since the props are numbered from 1 to 4.
    std::array<int, 4> props{};
    int levelBox = 0, starBox = 0, vitality = 0;
    bool regenerating = false;
    std::string today;
    bool signWaiting = false;
    bool arcadeGuide = false, arcadeGuided = false;  // stored, and the guide's own flag
    int arcadeLevel = 0;
    // The bar counts resting tiles and those still on their way to it, so two landed tiles and one
    // in flight give 3.
    size_t heap = 0, bar = 0;
    size_t stranded = 0;  // heap tiles moving or resting as if in the bar without being in it
    int slots = 0, scores = 0;
    bool freezing = false, guiding = false;
    float timer = 0;
    std::string layout;

    // This text is the whole comparison between two snapshots. A field added to the struct is not
    // checked until it is printed here. Flags such as the freeze add a word only when they are
    // set.
    std::string Describe() const {
        std::ostringstream o;
        o << "state " << state << " popups";
        for (const std::string& p : popups) o << ' ' << p;
        o << " dialog " << dialog << " level " << level << "/" << unlocks << " ranked " << rankedLevels
          << " lv " << levelLv << " stars " << stars << " rewarded " << rewarded << " completed " << completed
          << " props " << props[0] << ',' << props[1] << ',' << props[2] << ',' << props[3] << " boxes "
          << levelBox << '/' << starBox << " vitality " << vitality << (regenerating ? "+" : "") << " today "
          << today << (signWaiting ? " sign" : "") << " arcade " << arcadeGuide << arcadeGuided << '/'
          << arcadeLevel << " heap " << heap << " stranded " << stranded << " bar " << bar << '/' << slots
          << " scores " << scores << (freezing ? " frozen" : "") << (guiding ? " guiding" : "");
        return o.str();
    }
};

// Each value is a starting point that Reach can bring a freshly built game to.
enum class Where { Menu, Level, FirstLevel, Paused, Tutorial, Arcade };

// Declared early because a row's arrange step takes the fixture, while the fixture in turn needs
// the complete Row as its parameter type.
class CheatActions;

struct Row {
    using Effect = std::function<void(Seen& expected, const Seen& after)>;
    using Arrange = std::function<void(CheatActions&)>;
    // The defaults let a row stop after the wait. A null effect or arrange becomes an empty
    // std::function, which the test checks before calling.
    Row(const char* name, Where where, std::vector<const char*> labels, double wait, Effect effect = nullptr,
        Arrange arrange = nullptr)
        : name(name),
          where(where),
          labels(std::move(labels)),
          wait(wait),
          effect(std::move(effect)),
          arrange(std::move(arrange)) {}

    const char* name;  // of the test case
    Where where;
    std::vector<const char*> labels;  // pressed in turn
    // In seconds of game time, long enough for the action's animation or new deal to finish before
    // the second snapshot.
    double wait;                      // after the last press
    Effect effect;    // turns what was seen before into what must be seen after; none: no change
    Arrange arrange;  // after the game has reached `where`
};

// The arcade's guide done, as after a first arcade level.
void NoArcadeGuide() {
    // The flag lives in two places, the stored record and the guide object. Both are cleared so
    // that the reset rows can see each of them come back.
    DataMgr::SetArcadeGuide(false);
    ArcadeMgr::Instance->guide->guided = false;
}

// GoogleTest finds this by argument lookup and prints the row's name; without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class CheatActions : public GameSceneFixture, public ::testing::WithParamInterface<Row> {
public:
    // `landed` tiles that meld with nothing rest in the bar, and one more is on its way when asked.
    void SendToBar(int landed, bool oneInFlight) {
        // Every new tile is checked against all those already sent. A meld among them would empty
        // the bar and spoil the count the row relies on.
        std::vector<TileItem*> sent;
        for (int i = 0; i < landed + (oneInFlight ? 1 : 0); ++i) {
            TileItem* t = Reachable([&](const TileItem& x) { return !MeldsWithAny(x, sent); });
            ASSERT_NE(t, nullptr);
            sent.push_back(t);
            TapTile(*t);
            // Only tiles meant to land get time to do so. With landed 2 and oneInFlight true there
            // are three taps and two waits, so the third tile is still moving when this returns.
            if (i < landed) RunSeconds(0.4);
        }
    }

protected:
    // Called once before the presses and once after, so it must only read: a change made here
    // would be blamed on the cheat.
    Seen Look() {
        Seen s;
        s.state = GameStateName(Game().state);
        s.popups = Probe::OpenPopups();
        s.dialog = RewardMgr::KindName(RewardMgr::Instance->Showing());
        s.level = DataMgr::Level();
        s.unlocks = DataMgr::Level_Unlocks();
        s.rankedLevels = RankMgr::Instance->lastLevels;
        s.levelLv = DataMgr::Level_Lv();
        s.stars = DataMgr::TotalStars();
        s.rewarded = DataMgr::Rewarded_Count();
        s.completed = DataMgr::Completed_Count();
        for (int i = 1; i <= 4; ++i) s.props[static_cast<size_t>(i - 1)] = DataMgr::PropCount(i);
        s.levelBox = BoxMgr::LevelCount();
        s.starBox = BoxMgr::StarCount();
        s.vitality = VitalityMgr::Vitality();
        s.regenerating = VitalityMgr::Instance->Running();
        s.today = DailyMgr::Instance->todayDate;
        s.signWaiting = DailyMgr::DailyReward();
        s.arcadeGuide = DataMgr::ArcadeGuide();
        s.arcadeLevel = DataMgr::ArcadeLevel();
        s.arcadeGuided = ArcadeMgr::Instance->guide->guided;
        s.heap = Tiles().tiles_All.size();
        s.bar = Bar().tiles.size() + Bar().suspends.size();
        s.slots = Bar().slots;
        for (TileItem* t : Tiles().tiles_All) {
            // Both lists are searched, because a tile on its way to the bar is a rightful member
            // of it too.
            const bool inBar = std::count(Bar().tiles.begin(), Bar().tiles.end(), t) > 0 ||
                               std::count(Bar().suspends.begin(), Bar().suspends.end(), t) > 0;
            // Counts tiles that behave as if in the bar while neither list holds them. Clearing
            // the bar with a tile in flight could leave one behind, which the heap and bar counts
            // alone would not show.
            if (!inBar && (t->state == TILE_STATE::MOVEMENT || t->state == TILE_STATE::SUSPEND)) ++s.stranded;
        }
        s.scores = DataMgr::Game_Scores();
        s.freezing = Game().batter->freezing;
        s.guiding = GuideMgr::Guiding;
        s.timer = Game().timer;
        // The layout is a text of all tile positions, with x and z cut to tenths: 1.27 becomes 12.
        // Height is left out. The order follows the heap's list.
        std::ostringstream layout;
        for (const TileItem* t : Tiles().tiles_All) {
            const eng::Vec3 p = t->GetTransform().Position();
            layout << static_cast<int>(p.x * 10) << ',' << static_cast<int>(p.z * 10) << ' ';
        }
        s.layout = layout.str();
        return s;
    }

    // A returning player on the menu with five levels unlocked and today's sign-in claimed, so that
    // nothing opens on its own when the menu is shown again.
    void ReachQuietMenu() {
        // The menu rows count on these five levels: one unlock gives 6, one lock gives 4, and five
        // locks in a row must stop at 1.
        DataMgr::SetLevel_Unlocks(5);
        ASSERT_TRUE(ReachMenu(true));
        DailyMgr::Instance->GetDailyReward(false);
        RunSeconds(0.6);
        // The claim opens a reward dialog of its own. It has to be gone before the snapshot, or
        // the reward dialog row would find its result already on screen.
        RewardMgr::Instance->HideOtherReward();
        RunSeconds(0.5);
        ASSERT_TRUE(Probe::OpenPopups().empty());
    }
    // A fatal assertion in here only leaves this function, so the caller has to check for failures
    // before it goes on.
    void Reach(Where where) {
        switch (where) {
            case Where::Menu:
                ReachQuietMenu();
                return;
            case Where::Level:
            case Where::Paused:
                StartLevel(3);
                ASSERT_TRUE(WaitForPlay());
                // The pause is reached as a player would do it, through the settings button, so
                // the settings popup is part of the first snapshot.
                if (where == Where::Paused) {
                    ASSERT_TRUE(Press("Setting"));
                    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::SETTING); }, 2));
                    RunSeconds(0.5);
                    ASSERT_EQ(Game().state, GAME_STATE::PAUSED);
                }
                return;
            case Where::FirstLevel:
                StartLevel(1);
                ASSERT_TRUE(WaitForPlay());
                return;
            case Where::Arcade:
                // Marks the tutorial as done before the menu is reached, since a game that still
                // has it pending starts the tutorial instead.
                DataMgr::SetGameGuide_1(false);
                DataMgr::SetLevel_Unlocks(2);
                DataMgr::SetArcadeGuide(false);
                ASSERT_TRUE(ReachMenu());
                // The mode is set first, so that the arcade start below already runs in arcade
                // mode.
                Game().mode = GAME_MODE::ARCADE;
                Game().Arcade_Ready();
                ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 15));
                return;
            case Where::Tutorial:
                // Nothing is set up for this case: the flag must still be pending, as on a new
                // device, and the tutorial then starts without a press.
                ASSERT_TRUE(DataMgr::GameGuide_1());
                // The second half runs only if play has not begun within the limit; then the rules
                // dialog is closed to let it begin.
                ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 30) ||
                            CloseRules());
                ASSERT_TRUE(GuideMgr::Guiding);
                return;
        }
    }
};

// The effects, each in the state it needs, and the same buttons where their state does not hold.
// clang-format off
const Row kRows[] = {
    {"BarFull", Where::Level, {"槽位占满"}, 0.5, [](Seen& e, const Seen&) {
        e.state = "SELECTED"; e.popups = {"SELECTED"}; }},
    {"TimeUp", Where::Level, {"时间耗尽"}, 1.0, [](Seen& e, const Seen& a) {
        // The timer is not part of the compared text, so the row checks it here: at most 0.3 may
        // be left.
        EXPECT_LE(a.timer, 0.3f);
        e.state = "SELECTED"; e.popups = {"SELECTED"}; }},
    {"ClearBarWithATileInFlight", Where::Level, {"清空槽位"}, 1.5, [](Seen& e, const Seen&) {
        // Proves that the arrange step worked: two tiles at rest and one in flight. With an empty
        // bar the row would pass without testing anything.
        EXPECT_EQ(e.bar, 3u);
        e.bar = 0; e.slots = 0; }, [](CheatActions& t) { t.SendToBar(2, true); }},
    {"Combo", Where::Level, {"连击效果"}, 0.3, [](Seen& e, const Seen&) { e.scores += 1; }},
    {"PropMatch", Where::Level, {"使用道具1"}, 2.0, [](Seen& e, const Seen& a) {
        // At least four tiles must go, so a heap of 100 may hold 96 at most. The exact count and
        // score depend on the deal and are taken over from the second snapshot.
        EXPECT_LE(a.heap + 4, e.heap);
        EXPECT_GT(a.scores, e.scores);
        e.heap = a.heap; e.scores = a.scores; }},
    {"PropRedeal", Where::Level, {"使用道具2"}, 6.0, [](Seen& e, const Seen& a) {
        // Only the positions may differ. The heap count stays in the comparison, so a redeal that
        // loses or adds a tile fails.
        EXPECT_NE(a.layout, e.layout); }},
    {"PropTime", Where::Level, {"使用道具3"}, 3.0, [](Seen& e, const Seen& a) {
        // A lower bound, because the timer also moves by itself during the wait.
        EXPECT_GT(a.timer, e.timer + 50); }},
    {"PropFreeze", Where::Level, {"使用道具4"}, 3.0, [](Seen& e, const Seen&) { e.freezing = true; }},
    {"PlayActionsOnTheMenu", Where::Menu,
     {"槽位占满", "时间耗尽", "清空槽位", "连击效果", "使用道具1", "使用道具2", "使用道具3", "使用道具4",
      "难度提升", "闯关成功", "上一关", "下一关", "娱乐模式胜利", "娱乐模式失败"}, 2.0},
    {"PlayActionsWhilePaused", Where::Paused,
     {"槽位占满", "时间耗尽", "清空槽位", "连击效果", "使用道具1", "闯关成功", "上一关", "下一关"}, 2.0},

    {"RewardDialog", Where::Menu, {"通用奖励"}, 1.0, [](Seen& e, const Seen&) { e.dialog = "OTHER"; }},
    {"BoxDialog", Where::Menu, {"宝箱奖励"}, 1.5, [](Seen& e, const Seen&) { e.dialog = "BOX"; }},
    {"RewardDialogsInPlay", Where::Level, {"通用奖励", "宝箱奖励"}, 1.5},

    {"LevelUpOnTheMenu", Where::Menu, {"难度提升"}, 5.0},
    {"LevelUpInALevelClearsTheHeapOnly", Where::Level, {"难度提升"}, 5.0, [](Seen& e, const Seen&) {
        // State and popups are left as they were, so emptying the heap this way must not count as
        // a win.
        e.heap = 0; e.bar = 0; e.slots = 0; }},
    {"LevelUpEndsTheTutorialDeal", Where::Tutorial, {"难度提升"}, 8.0, [](Seen& e, const Seen& a) {
        EXPECT_EQ(e.levelLv, 0);
        EXPECT_FALSE(DataMgr::GameGuide_1());
        EXPECT_GT(a.heap, 0u);
        // The size of the new heap is not known beforehand, so it is copied after the check above
        // that it is not empty.
        e.levelLv = 1; e.guiding = false; e.heap = a.heap; e.timer = a.timer;
        e.state = "PAUSED"; e.popups = {"RULE"}; }},
    {"Win", Where::Level, {"闯关成功"}, 2.0, [](Seen& e, const Seen& a) {
        e.state = "RESULT"; e.popups = a.popups;
        // Which popups a win opens is left free, but there must be at least one.
        EXPECT_FALSE(a.popups.empty());
        EXPECT_GT(a.starBox, e.starBox);
        e.unlocks += 1; e.rankedLevels += 1; e.completed += 1; e.levelBox += 1; e.stars = a.stars; e.starBox = a.starBox;
        e.scores = a.scores; }},
    {"PreviousLevel", Where::Level, {"上一关"}, 8.0, [](Seen& e, const Seen& a) {
        // Level 3 becomes 2 and the new start costs one vitality. The unlocked levels are not
        // touched, so they must stay the same.
        e.level -= 1; e.vitality -= 1; e.heap = a.heap; e.layout = a.layout;
        e.state = "PAUSED"; e.popups = {"RULE"}; }},
    {"PreviousLevelOnLevelOne", Where::FirstLevel, {"上一关"}, 3.0},
    {"NextLevel", Where::Level, {"下一关"}, 8.0, [](Seen& e, const Seen& a) {
        e.level += 1; e.vitality -= 1; e.heap = a.heap; e.layout = a.layout;
        e.state = "PAUSED"; e.popups = {"RULE"}; }},

    {"UnlockStage", Where::Menu, {"解锁下阶段"}, 2.0, [](Seen& e, const Seen&) { e.unlocks = 10; e.level = 10; e.rankedLevels = 9; }},
    {"UnlockLevel", Where::Menu, {"解锁下一关"}, 2.0, [](Seen& e, const Seen&) { e.unlocks = 6; e.level = 6; e.rankedLevels = 5; }},
    {"LockLevel", Where::Menu, {"上锁上一关"}, 2.0, [](Seen& e, const Seen&) { e.unlocks = 4; e.level = 4; e.rankedLevels = 3; }},
    {"LockStopsAtLevelOne", Where::Menu, {"上锁上一关", "上锁上一关", "上锁上一关", "上锁上一关", "上锁上一关"},
     2.0, [](Seen& e, const Seen&) { e.unlocks = 1; e.level = 1; e.rankedLevels = 0; }},
    {"Stars", Where::Menu, {"星星数量+100", "星星数量+10000"}, 2.0, [](Seen& e, const Seen&) { e.stars += 10100; }},
    {"Videos", Where::Menu, {"广告次数+1"}, 0.5, [](Seen& e, const Seen&) { e.rewarded += 1; }},
    {"Wins", Where::Menu, {"通关次数+1"}, 0.5, [](Seen& e, const Seen&) { e.completed += 1; }},
    {"NextSignInDay", Where::Menu, {"签到下一天"}, 0.5, [](Seen& e, const Seen& a) {
        EXPECT_NE(a.today, e.today);
        e.today = a.today; e.signWaiting = true; }},
    {"LevelBox", Where::Menu, {"关卡宝箱+1"}, 0.5, [](Seen& e, const Seen&) { e.levelBox += 1; }},
    {"StarBox", Where::Menu, {"星星宝箱+5"}, 0.5, [](Seen& e, const Seen&) { e.starBox += 5; }},
    {"StarBoxCleared", Where::Menu, {"清除星星进度"}, 0.5, [](Seen& e, const Seen&) {
        // Confirms the 7 set by the arrange step, so that the 0 below is a real change.
        EXPECT_EQ(e.starBox, 7);
        e.starBox = 0; }, [](CheatActions&) { BoxMgr::SetStarCount(7); }},
    {"VitalityDown", Where::Menu, {"体力值-1"}, 0.5, [](Seen& e, const Seen&) {
        e.vitality -= 1; e.regenerating = true; }},
    {"VitalityUp", Where::Menu, {"体力值+1"}, 0.5, [](Seen& e, const Seen&) { e.vitality += 1; }},
    {"MenuActionsInPlay", Where::Level,
     {"解锁下阶段", "解锁下一关", "上锁上一关", "星星数量+100", "星星数量+10000", "广告次数+1", "通关次数+1",
      "签到下一天", "关卡宝箱+1", "星星宝箱+5", "清除星星进度", "体力值-1", "体力值+1"}, 2.0},

    {"ArcadeResultsInALevel", Where::Level, {"娱乐模式胜利", "娱乐模式失败"}, 2.0},
    {"ArcadeWin", Where::Arcade, {"娱乐模式胜利"}, 1.0, [](Seen& e, const Seen&) {
        e.state = "RESULT"; e.popups = {"ARCADERESULT"}; e.arcadeLevel = 2;
        e.vitality += 1; }},  // the arcade win's reward
    {"ArcadeLoss", Where::Arcade, {"娱乐模式失败"}, 1.0, [](Seen& e, const Seen&) {
        // Arcade level and vitality are not mentioned, so a loss must neither advance the one nor
        // pay the other.
        e.state = "RESULT"; e.popups = {"ARCADERESULT"}; }},
    {"LevelWinInTheArcade", Where::Arcade, {"闯关成功"}, 2.0},
    {"ArcadeReset", Where::Menu, {"娱乐关卡重置"}, 0.5, [](Seen& e, const Seen&) {
        // Starts from level 4 with both guide flags off, so all three values have to move.
        e.arcadeGuide = true; e.arcadeGuided = true; e.arcadeLevel = 1; },
     [](CheatActions&) { NoArcadeGuide(); DataMgr::SetArcadeLevel(4); }},
    {"ArcadeResetInPlay", Where::Level, {"娱乐关卡重置"}, 0.5, [](Seen& e, const Seen&) {
        e.arcadeGuide = true; e.arcadeGuided = true; e.arcadeLevel = 1; },
     [](CheatActions&) { NoArcadeGuide(); DataMgr::SetArcadeLevel(4); }},
};
// clang-format on

TEST_P(CheatActions, DoWhatTheirLabelSaysInTheirStateAndNothingElse) {
    const Row& row = GetParam();
    // The wrapper stops the test when a helper fails; otherwise the presses would go on in the
    // wrong place.
    ASSERT_NO_FATAL_FAILURE(Reach(row.where));
    if (row.arrange) {
        ASSERT_NO_FATAL_FAILURE(row.arrange(*this));
    }
    CheatMgr& cheats = *CheatMgr::Instance;
    // The panel is opened before the first snapshot, so whatever opening it does is not counted as
    // an effect of the action.
    cheats.Cheat_Click();
    Step();
    ASSERT_TRUE(cheats.Showing());
    Seen expected = Look();
    for (const char* label : row.labels) {
        SCOPED_TRACE(label);
        // The press itself must succeed even in rows that expect no change: the button stays
        // clickable and the action does nothing.
        ASSERT_TRUE(Click(label));
        Step();
    }
    RunSeconds(row.wait);
    const Seen after = Look();
    if (row.effect) row.effect(expected, after);
    EXPECT_EQ(after.Describe(), expected.Describe());
    EXPECT_TRUE(cheats.Showing()) << "an action closed the panel";
}

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, CheatActions, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
