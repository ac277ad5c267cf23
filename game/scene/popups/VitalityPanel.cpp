#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void VitalityPanel(PopupBuilder& b) {
    b.Plain("Vitality", GAME_POPUP::VITALITY, "体力不足", "VitalityClose", Icon::Heart,
            "看一段视频，立即获得 3 点体力",
            {PopupChoice::Orange("VitalityReward", "免费领取", Icon::Video)});
}

}  // namespace Popups
