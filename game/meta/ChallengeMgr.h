#pragma once

#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"
#include "game/meta/Challenge_Data.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng
class DayItem;

// The challenge calendar: one challenge a day, today's free, earlier days' by a rewarded video, each
// won day marked for good. Builds the month shown, keeps the selected day, stores the won days and sets
// the view's buttons.
class ChallengeMgr : public eng::Component {
public:
    static ChallengeMgr* Instance;
    static constexpr const char* kKey = "ChallengeData";

    eng::Text* text_Date = nullptr;
    eng::SceneObject* obj_NextMonth = nullptr;
    eng::SceneObject* obj_FreeBtn = nullptr;
    eng::SceneObject* obj_Completed = nullptr;
    eng::SceneObject* obj_RewardBtn = nullptr;
    // Weeks of seven from Sunday; at least 37 cells (6 leading and 31 days), normally 42.
    std::vector<DayItem*> day_Items;
    Challenge_Data challenges;

    int Year = 1, Month = 1;
    eng::DateTime now;  // a day of the month shown
    int days = 0;
    eng::DateTime monthFirstDay;
    int lastMonthEmptyDays = 0;
    eng::DateTime nowTime;  // the selected day

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // Selects today and shows the month of `date`.
    void InitDate(const eng::DateTime& date);
    void LastMonth();
    void NextMonth();
    void SelectDate(const eng::DateTime& date);
    bool SelectedDate(const eng::DateTime& date) const;
    bool CompletedDate(const eng::DateTime& date) const;
    // Marks the selected day as won (once).
    void AddChallengeData();
    void GetChallengeData();
    void SetChallengeData() const;
    void UpdateButtons();
    // The cells and buttons again, against today's date (the clock may have passed midnight since).
    void Refresh();
    // Whether the month after the one shown may be shown (not past the current month).
    bool NextMonthOffered() const;

private:
    void ShowMonth();
    void UpdateCells();

    // The days of `challenges` that are dates, looked up by every cell of every month shown.
    std::set<eng::DateTime> won_;
};
