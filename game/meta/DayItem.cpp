/*
 * Presents one calendar date as a cell and passes a click to ChallengeMgr as a selection. Init
 * fixes the date and texts, then Update_State derives colour, marks and clickability from today's
 * date and the manager's answers. Update_State can be repeated alone when the selection or the
 * wins change.
 */
#include "game/meta/DayItem.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeMgr.h"
#include "game/ui/CommandButton.h"

namespace {
void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

std::string DayItem::NameOf(const eng::DateTime& date) {
    char name[32];
    std::snprintf(name, sizeof name, "Day_%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return name;
}

void DayItem::Init(const eng::DateTime& date, bool show) {
    IsShow = show;
    dateTime = date.Date();
    Year = dateTime.Year();
    Month = dateTime.Month();
    Day = dateTime.Day();
    // Room for two digits and the terminator.
    char day[4];
    std::snprintf(day, sizeof day, "%02d", Day);
    if (text_Day) text_Day->SetText(day);
    if (command) command->command = NameOf(dateTime);
    Update_State();
}

void DayItem::Update_State() {
    const ChallengeMgr* mgr = ChallengeMgr::Instance;
    const bool future = dateTime > eng::Clock::Today();
    // Cells outside the shown month hold real dates too, so IsShow keeps marks off them; without a
    // manager both marks stay off.
    const bool completed = IsShow && !future && mgr && mgr->CompletedDate(dateTime);
    const bool selected = IsShow && !future && mgr && mgr->SelectedDate(dateTime);
    if (text_Day) {
        text_Day->GameObject().SetActive(IsShow);
        text_Day->SetColor(future ? color_Disable : color_Normal);
    }
    // A won day cannot be picked again, while past days not yet won remain open.
    if (com_Button) com_Button->SetInteractable(IsShow && !future && !completed);
    SetActive(obj_Completed, completed);
    SetActive(obj_Selected, selected);
}

void DayItem::Clicked() {
    if (ChallengeMgr* mgr = ChallengeMgr::Instance) mgr->SelectDate(dateTime);
}
