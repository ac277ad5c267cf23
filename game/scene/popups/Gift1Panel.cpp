#include "game/scene/popups/Panels.h"

#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift1Panel(PopupBuilder& b, CanvasMgr& canvas) {
    const PropOffer offer = PropOffer::Build(b, "Gift1", GAME_POPUP::GIFT_1, "超值礼包", "Gift1Close",
                                             "看一段视频，领取超值道具礼包", {3, 3, 3, 3},
                                             {PopupChoice::Orange("Gift1Reward", "免费领取", Icon::Video)});
    if (GiftMgr* gifts = canvas.GetComponent<GiftMgr>()) gifts->rewards_G1 = offer.props.cards;
}

}  // namespace Popups
