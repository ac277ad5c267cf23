#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void MissionPanel(PopupBuilder& b) {
    b.Plain("Mission", GAME_POPUP::MISSION, "每日任务", "MissionClose", Icon::Mission,
            "完成每日任务和成就，领取道具奖励", {});
}

}  // namespace Popups
