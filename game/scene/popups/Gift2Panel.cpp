#include "game/scene/popups/Panels.h"

#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift2Panel(PopupBuilder& b, CanvasMgr& canvas) {
    const PropOffer offer =
        PropOffer::Build(b, "Gift2", GAME_POPUP::GIFT_2, "幸运礼包", "Gift2Close", "恭喜获得一次幸运礼包机会",
                         {1, 1, 1, 1}, {PopupChoice::Orange("Gift2Reward", "免费领取", Icon::Video)});
    if (GiftMgr* gifts = canvas.GetComponent<GiftMgr>()) gifts->rewards_G2 = offer.props.cards;
}

}  // namespace Popups
