/*
 * Writes "calendar" from ChallengeMgr: the month, the chosen date and one entry per day cell, or
 * null without a manager. Cell turns one DayItem into JSON and DateText formats the date.
 */
#include "app/driver/SnapshotParts.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/DayItem.h"

namespace Snapshot {

namespace {

// A missing object counts as not active, so an unset reference gives false in the snapshot rather
// than null.
bool Active(const eng::SceneObject* o) {
    return o && o->ActiveSelf();
}

std::string DateText(const eng::DateTime& d) {
    char text[16];
    // A date such as 5 March 2024 becomes "2024-03-05"; snprintf bounds the write to the 16 bytes
    // of text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return text;
}

Json Cell(const DayItem& day) {
    return {{"name", DayItem::NameOf(day.dateTime)},
            {"day", day.Day},
            {"show", day.IsShow},
            {"interactable", day.com_Button && day.com_Button->Interactable()},
            {"completed", Active(day.obj_Completed)},
            {"selected", Active(day.obj_Selected)}};
}

}  // namespace

void AddCalendar(Json& s) {
    const ChallengeMgr* c = ChallengeMgr::Instance;
    if (!c) {
        s["calendar"] = nullptr;
        return;
    }
    Json cells = Json::array();
    // Null cells are skipped, so a cell's place in the list can differ from its index in
    // day_Items.
    for (const DayItem* day : c->day_Items)
        if (day) cells.push_back(Cell(*day));
    s["calendar"] = {{"year", c->Year},
                     {"month", c->Month},
                     {"selected", DateText(c->nowTime)},
                     {"cells", std::move(cells)},
                     {"free", Active(c->obj_FreeBtn)},
                     {"video", Active(c->obj_RewardBtn)},
                     {"completed", Active(c->obj_Completed)},
                     {"next", Active(c->obj_NextMonth)}};
}

}  // namespace Snapshot
