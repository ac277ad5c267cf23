/*
 * Builds the mission popup with its daily and achievement pages and the tabs that switch them.
 * TaskRow makes the look shared by both kinds of row, Attach adds the item component that drives
 * it, and the claim button's dispatch is pointed straight at that item. MissionMgr receives the
 * pages, the items by index, the all-done view and the prop icons. The pages have to be built
 * before the tabs, which capture them.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/DailyMissionItem.h"
#include "game/meta/MissionMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CommandButton.h"
#include "game/ui/GridFlowItem.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

namespace {

constexpr eng::Vec2 kPanel{900, 1100};
constexpr eng::Vec2 kRow{800, 214};
constexpr float kRowGap = 26;
// Top edge of the task rows, measured down from the top of the page; the achievement rows are
// placed from it too.
constexpr float kRowsTop = -240;
constexpr eng::Color kTabOff{0.86f, 0.78f, 0.64f, 1};
constexpr eng::Color kTrack{0.88f, 0.82f, 0.72f, 1};

// Holds the title as a bare pointer, so it must outlive the row's construction; the callers pass
// string literals.
struct Task {
    Icon icon;
    eng::Color disc;
    const char* title;
};

// What every row has: the card, the task's picture and title, the bar with its count, and the claim
// button over its not-yet look. `command` names the claim button.
struct RowParts {
    // The pointers stay null until TaskRow fills them and refer to objects owned by the scene, so
    // copying the struct copies handles and not widgets.
    eng::Image* card = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* count = nullptr;
    UiKit::ButtonParts receive;
    eng::SceneObject* disable = nullptr;
};

RowParts TaskRow(UiKit& kit, eng::Transform& parent, const std::string& name, eng::Vec2 pos, const Task& task,
                 const std::string& command, const char* notYet) {
    RowParts p;
    p.card = &kit.Image(name, parent, kit.art.card, {1, 1, 1, 0.88f}, {kTop, pos, kRow});
    eng::Transform& row = p.card->GetTransform();
    eng::Image& disc = kit.Image("Disc", row, kit.art.circle, task.disc, {kLeft, {92, 0}, {128, 128}});
    kit.Icon("Icon", disc.GetTransform(), task.icon, {kCenter, {0, 0}, {88, 88}});
    kit.Label("Title", row, task.title, 40, UiStyle::kInk, {kLeft, {315, 46}, {270, 56}},
              eng::TextAnchor::MiddleLeft);
    eng::Image& track = kit.Image("Track", row, kit.art.pill, kTrack, {kLeft, {310, -34}, {260, 46}});
    p.fill =
        &kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGreen, {kCenter, {0, 0}, {260, 46}});
    // The bar grows from the left as the fill amount goes from 0 to 1, without resizing its
    // 260-wide image, and it starts empty.
    p.fill->type = eng::Image::Type::Filled;
    p.fill->fillMethod = eng::Image::FillMethod::Horizontal;
    p.fill->fillOrigin = eng::Image::kOriginLeft;
    p.fill->SetFillAmount(0);
    p.count =
        &kit.Label("Count", track.GetTransform(), "0/1", 30, UiStyle::kInk, {kCenter, {0, 0}, {250, 44}});
    p.receive =
        kit.Button("Receive", row, command, "@btn.claim", UiStyle::kGreen, {kRight, {-112, 0}, {180, 100}});
    // Has the same place and size as the claim button, so one of the two must be hidden at any
    // time. The row starts on this side, with the button switched off below.
    eng::Image& off =
        kit.Image("Disable", row, kit.art.button, UiStyle::kGrey, {kRight, {-112, 0}, {180, 100}});
    kit.Label("Caption", off.GetTransform(), notYet, 36, UiStyle::kLight, {kCenter, {0, 4}, {170, 60}});
    p.disable = &off.GameObject();
    p.receive.obj->SetActive(false);
    return p;
}

// Both kinds of row drive the same parts.
template <class Item>
Item& Attach(const RowParts& p, int index) {
    // The component goes on the card itself. Item can be any component with these five fields
    // under these names, which is what lets both row types share the function.
    auto* item = p.card->GameObject().AddComponent<Item>();
    item->index = index;
    item->img_Progress = p.fill;
    item->text_Progress = p.count;
    item->obj_Receive = p.receive.obj;
    item->obj_Disable = p.disable;
    return *item;
}

// The plate showing what a row pays, left of its button.
eng::Transform& RewardPlate(UiKit& kit, eng::Transform& row, const char* amount) {
    eng::Image& plate =
        kit.Image("Reward", row, kit.art.card, {1, 0.90f, 0.70f, 1}, {kRight, {-286, 6}, {124, 124}});
    kit.Label("Amount", plate.GetTransform(), amount, 30, UiStyle::kInk, {kBottomRight, {-30, 14}, {80, 40}});
    return plate.GetTransform();
}

void DailyRow(UiKit& kit, eng::Transform& rows, MissionMgr& missions, int j, const Task& task) {
    // The position is left at zero because the GridFlowItem on the parent arranges the rows.
    RowParts p = TaskRow(kit, rows, "Mission" + std::to_string(j + 1), {0, 0}, task,
                         "DailyMission" + std::to_string(j + 1), "@mission.not_done");
    DailyMissionItem* item = &Attach<DailyMissionItem>(p, j);
    eng::Transform& plate = RewardPlate(kit, p.card->GetTransform(), "x1");
    // Which prop the row pays is drawn when it is first shown.
    item->img_Reward = &kit.Image("Prop", plate, nullptr, eng::Color::White(), {kCenter, {0, 6}, {92, 92}});
    item->img_Reward->preserveAspect = true;
    item->img_Reward->GameObject().SetActive(false);
    // The click goes directly to this item and the command string is ignored. The raw pointer is
    // captured because the item sits on the card that also holds the button.
    p.receive.command->dispatch = [item](const std::string&) { item->Clicked(); };
    // Written by index and not appended, so daily_Items must already have a slot for each row.
    missions.daily_Items[static_cast<size_t>(j)] = item;
}

void AchievementRow(UiKit& kit, eng::Transform& page, MissionMgr& missions, int i, const Task& task) {
    // The two rows sit in the middle of the room the three daily rows take.
    const float top = kRowsTop - (kRow.y + kRowGap) * 0.5f;
    // Rows are placed by their centres, hence the half height. With top at -360 the rows land at
    // -467 and -707, whose middle, -587, is also the middle of the daily block from -240 down to
    // -934.
    const float y = top - kRow.y * 0.5f - (kRow.y + kRowGap) * static_cast<float>(i);
    RowParts p = TaskRow(kit, page, "Achievement" + std::to_string(i + 1), {0, y}, task,
                         "Achievement" + std::to_string(i + 1), "@mission.not_reached");
    AchievementItem* item = &Attach<AchievementItem>(p, i);
    eng::Transform& plate = RewardPlate(kit, p.card->GetTransform(), "x3");
    const Icon props[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};
    // A two by two block: props 1 and 2 at height 30, props 3 and 4 at -10, with x at -24 and 24.
    // It is raised to leave the bottom of the plate for the amount.
    for (int k = 0; k < 4; ++k)
        kit.Icon("Prop" + std::to_string(k + 1), plate, props[k],
                 {kCenter, {k % 2 == 0 ? -24.0f : 24.0f, k < 2 ? 30.0f : -10.0f}, {50, 50}});
    p.receive.command->dispatch = [item](const std::string&) { item->Cliked(); };
    // Indexed like the daily items, so achievement_Items needs its slots beforehand.
    missions.achievement_Items[static_cast<size_t>(i)] = item;
}

void DailyPage(UiKit& kit, eng::Transform& content, MissionMgr& missions) {
    eng::RectTransform& page = kit.Stretch("Daily", content);
    missions.obj_Daily = &page.Owner();
    // Claimed rows shrink away and the others close up.
    eng::RectTransform& rows =
        kit.Rect("Rows", page, {kTop, {0, kRowsTop}, {kRow.x, 3 * kRow.y + 2 * kRowGap}, {0.5f, 1}});
    // One column with the same cell and gap that gave the parent its height, 3 * 214 + 2 * 26 =
    // 694. The parent hangs from its top edge, so the list is measured from there.
    auto* flow = rows.Owner().AddComponent<GridFlowItem>();
    flow->columns = 1;
    flow->cell = kRow;
    flow->spacing = {0, kRowGap};
    const Task tasks[3] = {{Icon::Daily, UiStyle::kRed, "@mission.login"},
                           {Icon::Emblem, UiStyle::kTeal, "@mission.levels5"},
                           {Icon::Video, UiStyle::kPurple, "@mission.video1"}};
    // The position in the table becomes the item's index, its slot in MissionMgr and the number in
    // its command, so reordering the tasks would pair their texts with other indices.
    for (int j = 0; j < 3; ++j) DailyRow(kit, rows, missions, j, tasks[j]);

    // The all-done view takes the place of the rows, so it starts hidden and is handed over as
    // daily_Null.
    eng::RectTransform& done = kit.Rect("Null", page, {kTop, {0, -480}, {760, 460}});
    kit.Image("Glow", done, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -110}, {300, 300}});
    kit.Icon("Check", done, Icon::Check, {kTop, {0, -110}, {180, 180}});
    kit.Label("Line", done, "@mission.all_done", 44, UiStyle::kInk, {kTop, {0, -270}, {740, 60}});
    kit.Label("Hint", done, "@mission.tomorrow", 34, UiStyle::kInkSoft, {kTop, {0, -340}, {740, 50}});
    done.Owner().SetActive(false);
    missions.daily_Null = &done.Owner();
    kit.Label("Footer", page, "@mission.daily_footer", 30, UiStyle::kInkSoft, {kBottom, {0, 70}, {800, 44}});
}

void AchievementPage(UiKit& kit, eng::Transform& content, MissionMgr& missions) {
    eng::RectTransform& page = kit.Stretch("Achievement", content);
    missions.obj_Achievement = &page.Owner();
    // The index passed here ties a title to its achievement in the same way as the daily table
    // does.
    AchievementRow(kit, page, missions, 0, {Icon::Video, UiStyle::kPurple, "@mission.videos"});
    AchievementRow(kit, page, missions, 1, {Icon::Trophy, UiStyle::kOrange, "@mission.levels"});
    kit.Label("Footer", page, "@mission.achieve_footer", 30, UiStyle::kInkSoft,
              {kBottom, {0, 70}, {800, 44}});
    // The popup starts on the daily page, matching the tab colours set in Tabs.
    page.Owner().SetActive(false);
}

// The two tabs switch the pages; the chosen one is lit.
void Tabs(UiKit& kit, eng::Transform& content, eng::SceneObject* dailyPage,
          eng::SceneObject* achievementPage) {
    UiKit::ButtonParts daily = kit.Button("DailyTab", content, "MissionDailyTab", "@mission.title",
                                          UiStyle::kOrange, {kTop, {-190, -150}, {350, 104}});
    UiKit::ButtonParts achievements =
        kit.Button("AchievementTab", content, "MissionAchievementTab", "@mission.achievements", kTabOff,
                   {kTop, {190, -150}, {350, 104}});
    // Everything is captured by value because the lambda is copied into both buttons' dispatch and
    // runs long after Tabs has returned. Each call sets both pages and both colours, so pressing
    // the tab that is already chosen changes nothing but still clicks.
    const auto choose = [dailyPage, achievementPage, d = daily.image,
                         a = achievements.image](bool showDaily) {
        SoundMgr::PlayOneShot(Clips::CLICK);
        dailyPage->SetActive(showDaily);
        achievementPage->SetActive(!showDaily);
        d->SetColor(showDaily ? UiStyle::kOrange : kTabOff);
        a->SetColor(showDaily ? kTabOff : UiStyle::kOrange);
    };
    daily.command->dispatch = [choose](const std::string&) { choose(true); };
    achievements.command->dispatch = [choose](const std::string&) { choose(false); };
}

}  // namespace

void MissionPanel(PopupBuilder& b, MissionMgr& missions) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Mission", GAME_POPUP::MISSION, "@menu.missions", kPanel, "MissionClose");
    DailyPage(kit, *f.content, missions);
    AchievementPage(kit, *f.content, missions);
    // Reads the page handles that the two calls above have just stored in missions.
    Tabs(kit, *f.content, missions.obj_Daily, missions.obj_Achievement);
    // Kept in prop order, so index 0 is Prop1.
    missions.reward_Icons = {kit.art.Get(Icon::Prop1), kit.art.Get(Icon::Prop2), kit.art.Get(Icon::Prop3),
                             kit.art.Get(Icon::Prop4)};
}

}  // namespace Popups
