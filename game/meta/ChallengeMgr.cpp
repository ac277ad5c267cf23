/*
 * Shows a month of challenge days and tracks which day is selected and which are won. Init loads
 * the won days and then builds the month; ShowMonth derives the calendar fields from now and hands
 * each cell its date. The cells ask back through SelectedDate and CompletedDate, so selection and
 * won days must be set before cells are drawn. The stored texts in challenges and the parsed dates
 * in won_ describe the same wins and are changed together.
 */
#include "game/meta/ChallengeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMgr.h"
#include "game/meta/DayItem.h"

ChallengeMgr* ChallengeMgr::Instance = nullptr;

namespace {

void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Debug(const std::string& line) {
    if (GameMgr::GameDebug()) eng::Log::Info(line);
}

}  // namespace

void ChallengeMgr::Awake() {
    Instance = this;
    nowTime = eng::Clock::Today();
}

void ChallengeMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ChallengeMgr::Init() {
    // Loading comes first because the cells query won_ while InitDate builds them.
    GetChallengeData();
    InitDate(eng::Clock::Now());
}

void ChallengeMgr::InitDate(const eng::DateTime& date) {
    // The selection moves to today even when the month being shown is another one.
    nowTime = eng::Clock::Today();
    now = date;
    ShowMonth();
}

void ChallengeMgr::LastMonth() {
    now = now.AddMonths(-1);
    ShowMonth();
}

void ChallengeMgr::NextMonth() {
    // Checked here as well as for the button's visibility, so a leftover press cannot go past the
    // current month.
    if (!NextMonthOffered()) return;
    now = now.AddMonths(1);
    ShowMonth();
}

void ChallengeMgr::ShowMonth() {
    Year = now.Year();
    Month = now.Month();
    days = now.DaysInMonth();
    if (text_Date) text_Date->SetText(std::to_string(Month) + "/" + std::to_string(Year));
    monthFirstDay = now.FirstDayOfMonth();
    // The weekday of day 1, counted from Sunday as 0, is the number of leading cells taken from
    // the previous month.
    lastMonthEmptyDays = monthFirstDay.DayOfWeek();
    const int cells = static_cast<int>(day_Items.size());
    if (cells < lastMonthEmptyDays + days)
        eng::Log::Error("ChallengeMgr: " + std::to_string(cells) + " day cells cannot show " +
                        std::to_string(Month) + "/" + std::to_string(Year) + "; the calendar needs 37");
    // Cell i holds the day i - lastMonthEmptyDays after day 1: the previous month's last days lead,
    // the next month's first days trail.
    for (int i = 0; i < cells; ++i) {
        DayItem* cell = day_Items[static_cast<size_t>(i)];
        if (!cell) continue;
        // For a 30-day month starting on a Wednesday there are 3 leading cells: cell 0 has offset
        // -3, cell 3 is day 1, and cells 3 to 32 belong to the month.
        const int offset = i - lastMonthEmptyDays;
        cell->Init(monthFirstDay.AddDays(offset), offset >= 0 && offset < days);
    }
    UpdateButtons();
}

void ChallengeMgr::SelectDate(const eng::DateTime& date) {
    // The time of day is dropped because SelectedDate compares whole dates for equality.
    nowTime = date.Date();
    UpdateCells();
    UpdateButtons();
}

bool ChallengeMgr::SelectedDate(const eng::DateTime& date) const {
    return date.Date() == nowTime;
}

bool ChallengeMgr::CompletedDate(const eng::DateTime& date) const {
    // By the date, so days written under another culture still count.
    return won_.count(date.Date()) > 0;
}

bool ChallengeMgr::NextMonthOffered() const {
    const eng::DateTime today = eng::Clock::Today();
    return Year < today.Year() || (Year == today.Year() && Month < today.Month());
}

void ChallengeMgr::UpdateButtons() {
    SetActive(obj_NextMonth, NextMonthOffered());
    const bool completed = !challenges.datas.empty() && CompletedDate(nowTime);
    const bool past = nowTime < eng::Clock::Today();
    // Exactly one of these three objects is shown: a won day shows the completed mark, otherwise a
    // past day shows the reward button and any other day the free one.
    SetActive(obj_FreeBtn, !past && !completed);
    SetActive(obj_RewardBtn, past && !completed);
    SetActive(obj_Completed, completed);
}

void ChallengeMgr::Refresh() {
    UpdateCells();
    UpdateButtons();
}

void ChallengeMgr::UpdateCells() {
    for (DayItem* cell : day_Items)
        if (cell) cell->Update_State();
}

void ChallengeMgr::AddChallengeData() {
    if (CompletedDate(nowTime)) return;
    challenges.datas.push_back(nowTime.ToShortDateString());
    // The text list is what gets stored, while this set answers CompletedDate, so both take the
    // new day.
    won_.insert(nowTime);
    SetChallengeData();
    // The won day's cell takes its mark and stops being pickable at once.
    UpdateCells();
    UpdateButtons();
}

void ChallengeMgr::GetChallengeData() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    const std::string text = store.GetString(kKey, eng::Json::Dump(Challenge_Data{}));
    Challenge_Data loaded;
    eng::Json::TryParse(text, kKey, loaded);
    // One entry a day; a day stored twice (or under both cultures) keeps its first entry.
    challenges.datas.clear();
    won_.clear();
    std::set<std::string> odd;
    for (const std::string& s : loaded.datas) {
        // Cleaning happens in memory only; the stored record changes with the next
        // SetChallengeData.
        if (s.empty()) continue;  // an entry that was no text (already logged) marks nothing
        eng::DateTime day;
        if (!eng::DateTime::TryParse(s, day)) {
            eng::Log::Error(std::string(kKey) + ": \"" + s + "\" is not a date; it is kept but marks no day");
            // Unreadable text is kept once per distinct string, so saving later does not discard
            // it, but it never enters won_.
            if (!odd.insert(s).second) continue;
        } else if (!won_.insert(day.Date()).second) {
            eng::Log::Error(std::string(kKey) + ": " + s + " is stored twice; the copy is dropped");
            continue;
        }
        challenges.datas.push_back(s);
    }
    Debug("挑战数据加载完成：" + eng::Json::Dump(challenges));
}

void ChallengeMgr::SetChallengeData() const {
    // An empty list is not written, so whatever is stored stays as it is.
    if (challenges.datas.empty()) return;
    const std::string json = eng::Json::Dump(challenges);
    eng::PrefStore::Current().SetString(kKey, json);
    Debug("挑战数据存储完成：" + json);
}
