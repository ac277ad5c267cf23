/*
 * Builds the time ranking popup entirely from PopupBuilder's plain layout, passing no entries in
 * the last argument.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void TimeRankPanel(PopupBuilder& b) {
    b.Plain("TimeRank", GAME_POPUP::TIMERANK, "@timerank.title", "TimeRankClose", Icon::Prop3,
            "@timerank.line", {});
}

}  // namespace Popups
