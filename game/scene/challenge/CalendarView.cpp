/*
 * Creates the calendar's objects and hands pointers to them to the ChallengeMgr that is looked up
 * through the canvas. Build lays out the month bar, then the grid of day cells, then the start
 * buttons, and each step writes into that same manager. Which month, day or start button to show
 * is not worked out here. Presses travel back the other way: an arrow calls the manager's current
 * instance, and a day cell calls its own DayItem.
 */
#include "game/scene/challenge/CalendarView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/DayItem.h"
#include "game/scene/ScreenManagers.h"
#include "game/scene/UiKit.h"
#include "game/ui/CommandButton.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;
using Cal = CalendarView;

// Vertical place of the first row of cells. Later rows step down from it by kCell, so the sixth
// lies at -262 - 5 * 112 = -822.
constexpr float kGridTop = -262;

// A button that speaks to the calendar itself; the name is what the driver presses.
void Speak(CommandButton* c, void (ChallengeMgr::*action)()) {
    if (!c) return;
    // The manager is looked up at each press instead of being captured, so the button keeps no
    // pointer to it and a press while there is no instance does nothing.
    c->dispatch = [action](const std::string&) {
        if (ChallengeMgr* mgr = ChallengeMgr::Instance) (mgr->*action)();
    };
}

void MonthBar(UiKit& kit, eng::Transform& card, ChallengeMgr& mgr) {
    mgr.text_Date = &kit.Label("Month", card, "1/2026", 56, UiStyle::kInk, {kTop, {0, -104}, {420, 76}});
    UiKit::ButtonParts last = kit.IconButton("LastMonth", card, "LastMonth", Icon::Back, UiStyle::kBlue,
                                             {kTop, {-300, -104}, {96, 96}});
    Speak(last.command, &ChallengeMgr::LastMonth);
    UiKit::ButtonParts next = kit.IconButton("NextMonth", card, "NextMonth", Icon::Back, UiStyle::kBlue,
                                             {kTop, {300, -104}, {96, 96}});
    // Both arrows use the Back picture; half a turn about z makes this one point the other way.
    if (next.icon) next.icon->GetTransform().SetLocalEulerAngles({0, 0, 180});
    Speak(next.command, &ChallengeMgr::NextMonth);
    mgr.obj_NextMonth = next.obj;
    const char* weekdays[7] = {"@calendar.sun", "@calendar.mon", "@calendar.tue", "@calendar.wed",
                               "@calendar.thu", "@calendar.fri", "@calendar.sat"};
    // Columns are counted from the middle one: Sunday (0) lands at -3 * 112 = -336, Wednesday (3)
    // at 0 and Saturday (6) at 336. DayCell uses the same formula, which keeps the names above
    // their days.
    for (int d = 0; d < 7; ++d)
        kit.Label(std::string("Weekday") + std::to_string(d), card, weekdays[d], 32,
                  d == 0 || d == 6 ? UiStyle::kRed : UiStyle::kInkSoft,
                  {kTop, {(static_cast<float>(d) - 3) * Cal::kCell, -188}, {Cal::kCell, 50}});
}

// The index runs along the rows, seven to a row. Index 16 gives column 2 and row 2, so x = (2 - 3)
// * 112 = -112 and y = -262 - 2 * 112 = -486.
DayItem& DayCell(UiKit& kit, eng::Transform& card, int index) {
    const eng::Vec2 at((static_cast<float>(index % 7) - 3) * Cal::kCell,
                       kGridTop - static_cast<float>(index / 7) * Cal::kCell);
    eng::RectTransform& root =
        kit.Rect("Cell" + std::to_string(index), card, {kTop, at, eng::Vec2(Cal::kCell)});
    auto* day = root.Owner().AddComponent<DayItem>();
    // The chip is 100 wide and the ring 110, so 5 units of ring show on each side while
    // neighbouring rings still fit their 112 cells.
    const float size = Cal::kCell - 12;
    eng::Image& ring =
        kit.Image("Selected", root, kit.art.chip, UiStyle::kOrange, {kCenter, {0, 0}, eng::Vec2(size + 10)});
    day->obj_Selected = &ring.GameObject();
    eng::Image& chip =
        kit.Image("Chip", root, kit.art.chip, eng::Color::White(), {kCenter, {0, 0}, eng::Vec2(size)});
    // The button sits on the chip, so the chip is what has to receive the touch.
    chip.raycastTarget = true;
    day->text_Day =
        &kit.Label("Day", chip.GetTransform(), "01", 40, UiStyle::kInk, {kCenter, {0, 0}, eng::Vec2(size)});
    day->color_Normal = UiStyle::kInk;
    day->color_Disable = {0.72f, 0.68f, 0.62f, 1};
    day->obj_Completed =
        &kit.Icon("Completed", chip.GetTransform(), Icon::Check, {kBottomRight, {-18, 18}, {44, 44}})
             .GameObject();
    day->com_Button = chip.GameObject().AddComponent<eng::Button>();
    day->com_Button->SetTargetGraphic(&chip);
    day->com_Button->transition = eng::Button::Transition::ColorTintAndScale;
    day->com_Button->disabledColor = {1, 1, 1, 0.45f};
    day->command = chip.GameObject().AddComponent<CommandButton>();
    eng::Ref<DayItem> self(day);
    day->command->dispatch = [self](const std::string&) {
        if (self) self->Clicked();
    };
    return *day;
}

void StartButtons(UiKit& kit, eng::Transform& view, ChallengeMgr& mgr) {
    // All three objects share one spot, so at most one should be active at a time. The free button
    // is left active as the starting state and the other two are switched off below.
    mgr.obj_FreeBtn = kit.Button("Free", view, "ChallengeFree", "@calendar.start", UiStyle::kGreen,
                                 {kCenter, {0, -480}, {460, 130}}, kit.art.Get(Icon::Next))
                          .obj;
    mgr.obj_RewardBtn = kit.Button("Video", view, "ChallengeReward", "@calendar.video", UiStyle::kOrange,
                                   {kCenter, {0, -480}, {460, 130}}, kit.art.Get(Icon::Video))
                            .obj;
    eng::Image& done = kit.Image("Completed", view, kit.art.pill, {0.04f, 0.16f, 0.19f, 0.6f},
                                 {kCenter, {0, -480}, {460, 110}});
    kit.Icon("Check", done.GetTransform(), Icon::Check, {kLeft, {70, 0}, {72, 72}});
    kit.Label("Line", done.GetTransform(), "@calendar.done", 42, UiStyle::kLight,
              {kCenter, {30, 0}, {340, 60}});
    mgr.obj_Completed = &done.GameObject();
    mgr.obj_RewardBtn->SetActive(false);
    mgr.obj_Completed->SetActive(false);
}

}  // namespace

void CalendarView::Build(UiKit& kit, eng::Transform& card, eng::Transform& view, CanvasMgr& canvas) {
    ChallengeMgr& mgr = ScreenManager<ChallengeMgr>(canvas);
    MonthBar(kit, card, mgr);
    // Emptied first so that another build does not append to the old cells; a cell's position in
    // the list then equals its index in the grid.
    mgr.day_Items.clear();
    for (int i = 0; i < kCells; ++i) mgr.day_Items.push_back(&DayCell(kit, card, i));
    StartButtons(kit, view, mgr);
}
