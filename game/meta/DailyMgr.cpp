/*
 * Works out which day of a seven-day cycle is due and pays its reward once per date. The number of
 * stored dates gives the position in the cycle, and finding todayDate among them means today is
 * claimed. SetDailyReward prepares the plain and doubled amounts, which GetDailyReward later pays,
 * so it must run after each load or change of date. UpdateDailyReward then paints the days and
 * switches the claim buttons.
 */
#include "game/meta/DailyMgr.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "game/flow/PopupMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"

DailyMgr* DailyMgr::Instance = nullptr;

namespace {

// Plain amounts per day of the cycle; the doubled reward is twice each.
constexpr std::array<std::array<int, 4>, DailyMgr::kCycleDays> kRewards{{
    {1, 0, 0, 0},
    {0, 1, 0, 0},
    {0, 0, 1, 0},
    {1, 0, 0, 0},
    {0, 1, 0, 0},
    {0, 0, 0, 1},
    {1, 1, 1, 1},
}};

}  // namespace

void DailyMgr::Awake() {
    Instance = this;
    // Claims are compared as text, so this must have the same format as the stored dates.
    todayDate = eng::Clock::Now().ToShortDateString();
    Load();
    SetDailyReward();
}

void DailyMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyMgr::Load() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    data = store.HasKey(kKey) ? eng::Json::Parse<DailyData>(store.GetString(kKey), kKey) : DailyData{};
    auto& dates = data.dates;
    const size_t read = dates.size();
    // Empty entries go first, since each remaining date counts as one claimed day.
    dates.erase(std::remove(dates.begin(), dates.end(), std::string()), dates.end());
    if (dates.size() != read)
        eng::Log::Error(std::string(kKey) + ": " + std::to_string(read - dates.size()) +
                        " empty dates dropped");
    if (dates.size() > kCycleDays) {
        // A cycle holds seven claims; the latest ones are the cycle in progress.
        eng::Log::Error(std::string(kKey) + ": " + std::to_string(dates.size()) +
                        " dates in one cycle; keeping the last " + std::to_string(kCycleDays));
        // With 9 dates the first 2 are removed and the last 7 stay.
        dates.erase(dates.begin(), dates.end() - kCycleDays);
    }
}

void DailyMgr::Reload_Stored() {
    Load();
    SetDailyReward();
}

void DailyMgr::Save() const {
    eng::PrefStore::Current().SetString(kKey, eng::Json::Dump(data));
}

std::array<int, 4> DailyMgr::RewardOfDay(int day, bool doubled) {
    // A day outside 1 to 7 pays nothing and never indexes the table.
    if (day < 1 || day > kCycleDays) return {0, 0, 0, 0};
    std::array<int, 4> items = kRewards[static_cast<size_t>(day - 1)];
    if (doubled)
        for (int& n : items) n *= 2;
    return items;
}

bool DailyMgr::ClaimedToday() const {
    return std::find(data.dates.begin(), data.dates.end(), todayDate) != data.dates.end();
}

bool DailyMgr::DailyReward() {
    return Instance && !Instance->ClaimedToday();
}

void DailyMgr::SetDailyReward() {
    // Both rewards are emptied first, so they stay at zero when today is already claimed.
    rewardParam = Reward_Param{};
    doubleParam = Reward_Param{};
    if (!ClaimedToday()) {
        // Three earlier claims make this day 4, which pays {1, 0, 0, 0} or {2, 0, 0, 0} doubled.
        // Seven make it 8, so the list is cleared and saved and the cycle restarts at day 1.
        int day = static_cast<int>(data.dates.size()) + 1;
        if (day > kCycleDays) {
            data.dates.clear();
            Save();
            day = 1;
        }
        rewardParam.items = RewardOfDay(day, false);
        doubleParam.items = RewardOfDay(day, true);
    }
    UpdateDailyReward();
}

void DailyMgr::Paint(size_t day, DailyRewardState state, size_t color) {
    // Missing items are skipped, so the popup may hold fewer than seven or leave gaps.
    if (day < rewardItems.size() && rewardItems[day]) rewardItems[day]->UpdateState(state, colors[color]);
}

void DailyMgr::UpdateDailyReward() {
    const size_t n = data.dates.size();
    const bool claimed = ClaimedToday();
    // Claimed: today is the last date and its day is the one just claimed; the next day keeps its look.
    const size_t current = claimed ? n - 1 : n;
    for (size_t day = 0; day < rewardItems.size(); ++day) {
        if (day < current)
            Paint(day, DailyRewardState::Before, 0);
        else if (day == current)
            Paint(day, claimed ? DailyRewardState::Before : DailyRewardState::Now, 1);
        else if (!(claimed && day == n))
            Paint(day, DailyRewardState::After, 0);
    }
    if (sign) sign->SetActive(!claimed);
    for (eng::SceneObject* b : buttons)
        if (b) b->SetActive(!claimed);
    if (claimedNote) claimedNote->SetActive(claimed);
}

void DailyMgr::GetDailyReward(bool doubled) {
    if (ClaimedToday()) {
        eng::Log::Error("今日签到奖励已领取");
        return;
    }
    // A copy, because the callback given to Hide captures the reward and may run after this method
    // has returned.
    const Reward_Param reward = doubled ? doubleParam : rewardParam;
    data.dates.push_back(todayDate);
    {
        // The day and its props are stored together: a claim is never marked without being paid.
        eng::PrefStore::Transaction claim;
        Save();
        PropStock::Add(reward.items);
    }
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
    UpdateDailyReward();
    // The reward display is handed to the popup as a callback instead of being opened directly
    // here.
    PopupMgr::Hide(GAME_POPUP::DAILY, false, [reward] {
        if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(reward);
    });
}

void DailyMgr::TestDailyReward() {
    if (data.dates.empty()) {
        eng::Log::Error("签到下一天：还没有领取过签到奖励");
        return;
    }
    const std::string& last = data.dates.back();
    const size_t slash = last.rfind('/');
    // Takes the text after the last slash as the day, so a date ending in "/5" gives 5; without a
    // slash the whole text is tried.
    const std::string_view part = std::string_view(last).substr(slash == std::string::npos ? 0 : slash + 1);
    int day = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), day);
    // The whole part must be a number: trailing characters are refused just like text with no
    // digits.
    if (ec != std::errc() || end != part.data() + part.size()) {
        eng::Log::Error("签到下一天：日期无法识别：" + last);
        return;
    }
    todayDate = "2024/10/" + std::to_string(day + 1);
    // Prepares the rewards again for the new date, which also repaints the days and buttons.
    SetDailyReward();
}
