#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void DailyPanel(PopupBuilder& b) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Daily", GAME_POPUP::DAILY, "七日签到", {900, 900}, "DailyClose");
    for (int d = 0; d < 7; ++d) {
        const eng::Vec2 at = d < 4 ? eng::Vec2(-285.0f + 190.0f * static_cast<float>(d), -230)
                                   : eng::Vec2(-190.0f + 190.0f * static_cast<float>(d - 4), -430);
        eng::Image& chip = kit.Image("Day" + std::to_string(d + 1), *f.content, kit.art.card,
                                     {1, 0.93f, 0.78f, 1}, {kTop, at, {170, 180}});
        kit.Label("Day", chip.GetTransform(), "第" + std::to_string(d + 1) + "天", 30, UiStyle::kInkSoft,
                  {kTop, {0, -30}, {170, 40}});
        kit.Icon("Gift", chip.GetTransform(), d == 6 ? Icon::Chest : Icon::Gift,
                 {kCenter, {0, -14}, {100, 100}});
    }
    b.Row(f, {PopupChoice::Green("DailyReward", "领取"),
              PopupChoice::Orange("DailyDouble", "双倍领取", Icon::Video)});
}

}  // namespace Popups
