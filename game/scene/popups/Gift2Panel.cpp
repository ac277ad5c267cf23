/*
 * Builds the second gift offer, one of each prop behind one video button, and gives its prop cards
 * to GiftMgr as rewards_G2 when the canvas has that component.
 */
#include "game/scene/popups/Panels.h"

#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift2Panel(PopupBuilder& b, CanvasMgr& canvas) {
    const PropOffer offer =
        PropOffer::Build(b, "Gift2", GAME_POPUP::GIFT_2, "@gift2.title", "Gift2Close", "@gift2.line",
                         {1, 1, 1, 1}, {PopupChoice::Orange("Gift2Reward", "@btn.claim_free", Icon::Video)});
    if (GiftMgr* gifts = canvas.GetComponent<GiftMgr>()) gifts->rewards_G2 = offer.props.cards;
}

}  // namespace Popups
