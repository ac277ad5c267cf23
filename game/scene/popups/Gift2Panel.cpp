#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift2Panel(PopupBuilder& b) {
    b.Plain("Gift2", GAME_POPUP::GIFT_2, "幸运礼包", "Gift2Close", Icon::Gift, "恭喜获得一次幸运礼包机会",
            {PopupChoice::Orange("Gift2Reward", "免费领取", Icon::Video)});
}

}  // namespace Popups
