#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void MissionPanel(PopupBuilder& b) {
    b.Plain("Mission", GAME_POPUP::MISSION, "@mission.title", "MissionClose", Icon::Mission, "@mission.line",
            {});
}

}  // namespace Popups
