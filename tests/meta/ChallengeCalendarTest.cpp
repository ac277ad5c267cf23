#include <gtest/gtest.h>

#include <string>

#include "engine/data/Clock.h"
#include "engine/data/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/DayItem.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/LocalizationText.h"
#include "scene/GameSceneFixture.h"

namespace {

using eng::DateTime;

DateTime Day(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

// The game scene with the device clock standing at a chosen moment; the calendar is prepared on the
// first frame, from whatever the store holds by then.
class Calendar : public GameSceneFixture {
protected:
    ~Calendar() override {
        eng::Clock::Reset();
        eng::SetCurrentCulture(eng::Culture::ZhCN);
    }
    void Open(const DateTime& now) {
        eng::Clock::Freeze(now);
        DataMgr::SetGameGuide_1(false);
        Step();
    }
    ChallengeMgr& C() { return *ChallengeMgr::Instance; }
    const DayItem& Cell(int i) { return *C().day_Items.at(static_cast<size_t>(i)); }
    // The cell showing `day` of the month shown.
    const DayItem& Of(int day) { return Cell(C().lastMonthEmptyDays + day - 1); }
    bool On(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
    // Which of the selected day's controls show: free start, video start, won mark.
    std::string Buttons() {
        return std::string(On(C().obj_FreeBtn) ? "free" : "") + (On(C().obj_RewardBtn) ? "video" : "") +
               (On(C().obj_Completed) ? "done" : "");
    }
};

// Weeks start on Sunday: the previous month's last days lead, the next month's first days trail.
TEST_F(Calendar, MonthsLayOutFromSunday) {
    const struct {
        DateTime now;
        const char* caption;
        int leading;
        int firstTrailingDay;                           // the next month's day in the first trailing cell
    } months[] = {{Day(2026, 3, 14), "3/2026", 0, 1},   // starts on a Sunday
                  {Day(2026, 8, 20), "8/2026", 6, 1},   // 31 days from a Saturday: 37 cells
                  {Day(2026, 2, 10), "2/2026", 0, 1}};  // four whole weeks
    Open(months[0].now);
    ASSERT_EQ(C().day_Items.size(), 42u);
    for (const auto& m : months) {
        C().InitDate(m.now);
        SCOPED_TRACE(m.caption);
        EXPECT_EQ(C().text_Date->GetText(), m.caption);
        EXPECT_EQ(C().lastMonthEmptyDays, m.leading);
        for (int i = 0; i < m.leading; ++i) {
            EXPECT_FALSE(Cell(i).IsShow);
            EXPECT_FALSE(Cell(i).text_Day->GameObject().ActiveSelf());
            EXPECT_FALSE(Cell(i).com_Button->Interactable());
        }
        if (m.leading > 0) {
            EXPECT_EQ(Cell(m.leading - 1).dateTime, C().monthFirstDay.AddDays(-1));
        }
        EXPECT_EQ(Of(1).text_Day->GetText(), "01");
        EXPECT_EQ(Of(1).dateTime.DayOfWeek(), m.leading);
        const DayItem& trailing = Cell(m.leading + C().days);
        EXPECT_FALSE(trailing.IsShow);
        EXPECT_EQ(trailing.Day, m.firstTrailingDay);
        EXPECT_EQ(trailing.Month, m.now.AddMonths(1).Month());
    }
}

// Earlier months without end; the arrow forward only up to the current month, across a year end.
TEST_F(Calendar, TheNextMonthArrowStopsAtTheCurrentMonth) {
    Open(Day(2027, 1, 5));
    EXPECT_FALSE(On(C().obj_NextMonth));
    C().LastMonth();
    EXPECT_EQ(C().text_Date->GetText(), "12/2026");
    EXPECT_TRUE(On(C().obj_NextMonth));
    for (int i = 0; i < 30; ++i) C().LastMonth();
    EXPECT_EQ(C().text_Date->GetText(), "6/2024");
    for (int i = 0; i < 31; ++i) C().NextMonth();
    EXPECT_EQ(C().text_Date->GetText(), "1/2027");
    EXPECT_FALSE(On(C().obj_NextMonth));
    C().NextMonth();  // not offered: stays
    EXPECT_EQ(C().text_Date->GetText(), "1/2027");
}

// English names the month, and a switch renames it in place.
TEST_F(Calendar, TheMonthIsNamedInEnglish) {
    Open(Day(2027, 1, 5));
    LocalizationManager::GetInstance().setLang("en");
    C().LastMonth();
    EXPECT_EQ(C().text_Date->GetText(), "December 2026");
    LocalizationManager::GetInstance().setLang("zh");
    C().text_Date->GameObject().GetComponent<LocalizationText>()->Update();
    EXPECT_EQ(C().text_Date->GetText(), "12/2026");
}

// Today is free, an earlier day costs a video, a day won is marked and cannot be picked, later days
// are greyed; a day is stored once however often it is won.
TEST_F(Calendar, TodayIsFreeEarlierDaysByVideoWonDaysAreMarked) {
    Open(Day(2026, 3, 14));
    EXPECT_TRUE(C().SelectedDate(Day(2026, 3, 14)));
    EXPECT_TRUE(On(Of(14).obj_Selected));
    EXPECT_EQ(Buttons(), "free");
    EXPECT_EQ(Of(15).text_Day->GetColor(), Of(15).color_Disable);
    EXPECT_FALSE(Of(15).com_Button->Interactable());
    EXPECT_EQ(Of(13).text_Day->GetColor(), Of(13).color_Normal);

    DataMgr::SetLevel_Unlocks(3);  // the challenge opens after level 2
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Press("ChallengeMode"));
    ASSERT_TRUE(Press(DayItem::NameOf(Day(2026, 3, 13))));
    EXPECT_TRUE(C().SelectedDate(Day(2026, 3, 13)));
    EXPECT_FALSE(On(Of(14).obj_Selected));
    EXPECT_EQ(Buttons(), "video");
    ASSERT_TRUE(Press(DayItem::NameOf(Day(2026, 3, 14))));
    EXPECT_EQ(Buttons(), "free");

    // Won twice on the same day, through the game's own settling of a challenge.
    Game().mode = GAME_MODE::CHALLENGE;
    Game().Game_Result(true, false);
    Game().Game_Result(true, false);
    EXPECT_EQ(store.Store().GetString("ChallengeData"), R"({"datas":["2026/3/14"]})");
    EXPECT_EQ(Buttons(), "done");
    EXPECT_TRUE(On(Of(14).obj_Completed));
    EXPECT_FALSE(Of(14).com_Button->Interactable());
    EXPECT_FALSE(On(Of(13).obj_Completed));
    EXPECT_TRUE(Of(13).com_Button->Interactable());
}

// The calendar shown again after midnight knows the new day: yesterday's selection now costs a
// video and the new day can be picked.
TEST_F(Calendar, ShownAfterMidnightItKnowsTheNewDay) {
    DataMgr::SetLevel_Unlocks(3);
    Open(*DateTime::FromParts(2026, 3, 14, 23, 58, 0));
    ASSERT_TRUE(ReachMenu());
    EXPECT_FALSE(Of(15).com_Button->Interactable());
    eng::Clock::Freeze(*DateTime::FromParts(2026, 3, 15, 0, 1, 0));
    ASSERT_TRUE(Press("ChallengeMode"));
    EXPECT_TRUE(Of(15).com_Button->Interactable());
    EXPECT_TRUE(C().SelectedDate(Day(2026, 3, 14)));
    EXPECT_EQ(Buttons(), "video");
}

// Days won are told apart by their date, so a change of the device's culture keeps them; a record
// that cannot be read is told in the log and costs nothing already won that can still be read.
TEST_F(Calendar, StoredDaysReadBackUnderEitherCultureAndBadEntriesAreLogged) {
    store.Store().SetString("ChallengeData",
                            R"({"datas":["3/10/2026","2026/3/10","2026/3/11","someday","3/12/2026"]})");
    Open(Day(2026, 3, 14));
    EXPECT_TRUE(C().CompletedDate(Day(2026, 3, 10)));
    EXPECT_TRUE(C().CompletedDate(Day(2026, 3, 11)));
    EXPECT_TRUE(C().CompletedDate(Day(2026, 3, 12)));
    EXPECT_FALSE(C().CompletedDate(Day(2026, 3, 13)));
    EXPECT_EQ(C().challenges.datas.size(), 4u);  // the second 10 March is dropped
    EXPECT_TRUE(LoggedError("stored twice"));
    EXPECT_TRUE(LoggedError("\"someday\" is not a date"));
    EXPECT_TRUE(On(Of(12).obj_Completed));

    eng::SetCurrentCulture(eng::Culture::EnUS);
    C().SelectDate(Day(2026, 3, 13));
    C().AddChallengeData();
    EXPECT_EQ(C().challenges.datas.back(), "3/13/2026");
    eng::SetCurrentCulture(eng::Culture::ZhCN);
    C().GetChallengeData();
    EXPECT_TRUE(C().CompletedDate(Day(2026, 3, 13)));
    C().AddChallengeData();  // the same day under the other culture: still once
    EXPECT_EQ(C().challenges.datas.size(), 5u);

    for (const char* broken :
         {"{broken",
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]"
          "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
          R"({"datas":[3,4]})"}) {
        errors.clear();
        store.Store().SetString("ChallengeData", broken);
        C().GetChallengeData();
        EXPECT_TRUE(C().challenges.datas.empty()) << broken;
        EXPECT_TRUE(LoggedError("ChallengeData")) << broken;
    }
}

}  // namespace
