#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void TimeGiftPanel(PopupBuilder& b) {
    b.Plain("TimeGift", GAME_POPUP::TIMEGIFT, "限时礼包", "GiftClose", Icon::Gift,
            "看一段视频，四种道具各领一个", {PopupChoice::Orange("GiftReward", "免费领取", Icon::Video)});
}

}  // namespace Popups
