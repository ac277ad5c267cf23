/*
 * Builds the first gift offer, three of each prop behind one video button, and gives its prop
 * cards to GiftMgr as rewards_G1 when the canvas has that component.
 */
#include "game/scene/popups/Panels.h"

#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void Gift1Panel(PopupBuilder& b, CanvasMgr& canvas) {
    const PropOffer offer =
        PropOffer::Build(b, "Gift1", GAME_POPUP::GIFT_1, "@gift1.title", "Gift1Close", "@gift1.line",
                         {3, 3, 3, 3}, {PopupChoice::Orange("Gift1Reward", "@btn.claim_free", Icon::Video)});
    if (GiftMgr* gifts = canvas.GetComponent<GiftMgr>()) gifts->rewards_G1 = offer.props.cards;
}

}  // namespace Popups
