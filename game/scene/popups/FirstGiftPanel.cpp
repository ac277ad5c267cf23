#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"

using Icon = UiArt::Icon;

namespace Popups {

void FirstGiftPanel(PopupBuilder& b) {
    PropOffer::Build(b, "FirstGift", GAME_POPUP::FIRSTGIFT, "新手礼包", "FirstClose",
                     "新手专享：四种道具各领一个", {1, 1, 1, 1},
                     {PopupChoice::Orange("FirstReward", "免费领取", Icon::Video)});
}

}  // namespace Popups
