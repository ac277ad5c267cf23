/*
 * Builds the first gift popup with PropOffer, offering one of each prop for a single video button;
 * no handles are kept.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"

using Icon = UiArt::Icon;

namespace Popups {

void FirstGiftPanel(PopupBuilder& b) {
    PropOffer::Build(b, "FirstGift", GAME_POPUP::FIRSTGIFT, "@menu.firstgift", "FirstClose",
                     "@firstgift.line", {1, 1, 1, 1},
                     {PopupChoice::Orange("FirstReward", "@btn.claim_free", Icon::Video)});
}

}  // namespace Popups
