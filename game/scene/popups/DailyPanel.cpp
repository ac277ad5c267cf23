/*
 * Builds the daily reward calendar: one card per day of the cycle, a claim row and a note for when
 * the day is done. Day lays out a card and attaches a DailyRewardItem to it, and DailyPanel
 * collects those items, the two card colours, the buttons and the note into the canvas's DailyMgr.
 * Without a DailyMgr the popup is still built, but nothing is registered to update it.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/DailyRewardItem.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

constexpr eng::Color kOrdinaryDay{1, 0.92f, 0.76f, 1};
constexpr eng::Color kTodayDay{1, 0.76f, 0.30f, 1};
constexpr eng::Vec2 kDay{176, 212};
// Card width 176 plus a gap of 16, used across both rows.
constexpr float kPitch = 192;

const Icon kProps[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};

// Days 1..6 hold one prop, day 7 all four on a double-width card.
DailyRewardItem& Day(UiKit& kit, eng::Transform& body, int day) {
    const bool last = day == DailyMgr::kCycleDays;
    const int row = day <= 4 ? 0 : 1;
    // Four columns; the seventh day takes the last two of the second row.
    const int column = row == 0 ? day - 1 : day - 5;
    // Columns are centred on the panel: days 1 to 4 land at -288, -96, 96 and 288, and days 5 and
    // 6 at -288 and -96. Day 7 is centred at 192 and is 368 wide, so it spans 8 to 376, exactly
    // the edges of columns three and four.
    const float x = last ? kPitch : (static_cast<float>(column) - 1.5f) * kPitch;
    const eng::Vec2 size = last ? eng::Vec2(kDay.x + kPitch, kDay.y) : kDay;
    eng::Image& card = kit.Image("Day" + std::to_string(day), body, kit.art.card, kOrdinaryDay,
                                 {kTop, {x, -290.0f - 236.0f * static_cast<float>(row)}, size});
    LocalizationText::Show(
        kit.Label("Day", card.GetTransform(), {}, 30, UiStyle::kInk, {kTop, {0, -26}, {size.x, 40}}),
        "daily.day", {std::to_string(day)});
    const std::array<int, 4> items = DailyMgr::RewardOfDay(day, false);
    int shown = 0;
    for (int n : items) shown += n > 0 ? 1 : 0;
    const float icon = last ? 74 : 96;
    // Centres however many icons are shown. Four icons of 74 step by 82 and start at -123; a
    // single one starts at 0.
    float at = -(static_cast<float>(shown) - 1) * (icon + 8) * 0.5f;
    for (size_t i = 0; i < 4; ++i) {
        // Skipped props do not advance the position, so the shown icons stay packed together.
        if (items[i] == 0) continue;
        kit.Icon("Prop" + std::to_string(i + 1), card.GetTransform(), kProps[i],
                 {kCenter, {at, -2}, eng::Vec2(icon)});
        at += icon + 8;
    }
    kit.Label("Amount", card.GetTransform(), last ? "@daily.each" : "x1", 30, UiStyle::kInk,
              {kBottom, {0, 26}, {size.x, 40}});

    // A claimed day: dimmed under a big tick.
    eng::RectTransform& got = kit.Stretch("Received", card.GetTransform());
    kit.Image("Dim", got, kit.art.card, {0.25f, 0.17f, 0.10f, 0.45f}, {kCenter, {0, 0}, size});
    kit.Icon("Tick", got, Icon::Check, {kCenter, {0, -4}, {96, 96}});
    // The overlay covers the whole card, so it starts hidden and the day reads as unclaimed.
    got.Owner().SetActive(false);

    auto* item = card.GameObject().AddComponent<DailyRewardItem>();
    // The mask is the card's own image, the one built in kOrdinaryDay.
    item->mask = &card;
    item->received = &got.Owner();
    return *item;
}

}  // namespace

namespace Popups {

void DailyPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Daily", GAME_POPUP::DAILY, "@daily.title", {900, 960}, "DailyClose");
    b.Line(f, "@daily.line", 335, 34, UiStyle::kInkSoft);
    DailyMgr* daily = canvas.GetComponent<DailyMgr>();
    for (int d = 1; d <= DailyMgr::kCycleDays; ++d) {
        DailyRewardItem& item = Day(kit, *f.content, d);
        // Items are appended in day order, so index 0 is day 1; building the cards in another
        // order would shift them.
        if (daily) daily->rewardItems.push_back(&item);
    }
    std::vector<UiKit::ButtonParts> row =
        b.Row(f, {PopupChoice::Green("DailyReward", "@btn.claim"),
                  PopupChoice::Orange("DailyDouble", "@btn.claim_double", Icon::Video)});
    eng::Text& note = b.Line(f, "@daily.done", -330, 40, UiStyle::kInkSoft);
    note.GameObject().SetActive(false);
    if (!daily) return;
    // The ordinary colour comes first and today's second; the buttons below keep the same fixed
    // order, claim before double.
    daily->colors = {kOrdinaryDay, kTodayDay};
    for (const UiKit::ButtonParts& p : row) daily->buttons.push_back(p.obj);
    daily->claimedNote = &note.GameObject();
}

}  // namespace Popups
