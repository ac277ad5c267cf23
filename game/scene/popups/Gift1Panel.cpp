#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift1Panel(PopupBuilder& b) {
    b.Plain("Gift1", GAME_POPUP::GIFT_1, "超值礼包", "Gift1Close", Icon::Gift, "看一段视频，领取超值道具礼包",
            {PopupChoice::Orange("Gift1Reward", "免费领取", Icon::Video)});
}

}  // namespace Popups
