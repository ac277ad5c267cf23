#include "game/scene/ChallengeView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;

constexpr float kCell = 108;

void Calendar(UiKit& kit, eng::Transform& card) {
    const eng::DateTime today = eng::Clock::Today();
    kit.Label("Month", card, std::to_string(today.Year()) + "年" + std::to_string(today.Month()) + "月", 52,
              UiStyle::kInk, {kTop, {0, -110}, {600, 70}});
    const char* weekdays[7] = {"日", "一", "二", "三", "四", "五", "六"};
    const float left = -3 * kCell;
    for (int d = 0; d < 7; ++d)
        kit.Label(std::string("Weekday") + weekdays[d], card, weekdays[d], 32, UiStyle::kInkSoft,
                  {kTop, {left + static_cast<float>(d) * kCell, -190}, {kCell, 50}});
    const int first = today.FirstDayOfMonth().DayOfWeek();  // 0 = Sunday
    for (int day = 1; day <= today.DaysInMonth(); ++day) {
        const int slot = first + day - 1;
        const eng::Vec2 at(left + static_cast<float>(slot % 7) * kCell,
                           -270 - static_cast<float>(slot / 7) * kCell);
        const bool isToday = day == today.Day();
        const bool past = day < today.Day();
        const eng::Color tint =
            isToday ? UiStyle::kOrange : (past ? eng::Color{0.90f, 0.86f, 0.78f, 1} : eng::Color{1, 1, 1, 1});
        eng::Image& chip = kit.Image("Day" + std::to_string(day), card, kit.art.chip, tint,
                                     {kTop, at, {kCell - 12, kCell - 12}});
        kit.Label("Number", chip.GetTransform(), std::to_string(day), 38,
                  isToday ? UiStyle::kLight : UiStyle::kInk, {kCenter, {0, 0}, {kCell, kCell}});
    }
}

}  // namespace

eng::SceneObject& ChallengeView::Build(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& root = kit.Stretch("Challenge", parent);
    kit.Cover("Background", root, kit.art.gradient, {0.26f, 0.44f, 0.70f, 1}).raycastTarget = true;
    kit.Image("Glow", root, kit.art.glow, {1, 1, 1, 0.14f}, {kCenter, {0, 120}, {1200, 1200}});
    kit.IconButton("Back", kit.Column("Column", root), "ChallengeClose", Icon::Back, UiStyle::kOrange,
                   {kTopLeft, {92, -92}, {112, 112}});
    kit.Label("Title", root, "每日挑战", 64, UiStyle::kLight, {kTop, {0, -92}, {600, 90}});
    kit.Label("Line", root, "每天一关 · 限时 8 分 30 秒 · 通关得宝箱", 32, {1, 1, 1, 0.9f},
              {kTop, {0, -180}, {900, 50}});

    eng::RectTransform& card = kit.Panel("Calendar", root, {kCenter, {0, 130}, {880, 920}});
    Calendar(kit, card);

    kit.Button("Free", root, "ChallengeFree", "开始挑战", UiStyle::kGreen,
               {kCenter, {-220, -480}, {400, 130}}, kit.art.Get(Icon::Next));
    kit.Button("Video", root, "ChallengeReward", "看视频挑战", UiStyle::kOrange,
               {kCenter, {220, -480}, {400, 130}}, kit.art.Get(Icon::Video));
    root.Owner().SetActive(false);
    return root.Owner();
}
