#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void TimeRankPanel(PopupBuilder& b) {
    b.Plain("TimeRank", GAME_POPUP::TIMERANK, "时间排行", "TimeRankClose", Icon::Prop3,
            "看看谁的通关速度最快", {});
}

}  // namespace Popups
