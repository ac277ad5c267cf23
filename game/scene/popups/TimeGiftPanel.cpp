/*
 * Builds the timed gift popup from the common prop offer and adds a countdown plate below its
 * title. The countdown label is registered with the canvas's GiftMgr.
 */
#include "game/scene/popups/Panels.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PropOffer.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void TimeGiftPanel(PopupBuilder& b, CanvasMgr& canvas) {
    const PropOffer offer = PropOffer::Build(
        b, "TimeGift", GAME_POPUP::TIMEGIFT, "@timegift.title", "GiftClose", "@timegift.line", {1, 1, 1, 1},
        {PopupChoice::Orange("GiftReward", "@btn.claim_free", Icon::Video)}, 70);
    // How long the offer lasts, on a plate under the title.
    UiKit& kit = b.kit();
    eng::Image& plate = kit.Image("Countdown", *offer.frame.content, kit.art.pill, UiStyle::kHudPlate,
                                  {kTop, {0, -128}, {260, 58}});
    kit.Icon("Clock", plate.GetTransform(), Icon::Prop3, {kLeft, {36, 0}, {48, 48}});
    eng::Text& left =
        kit.Label("Left", plate.GetTransform(), "15:00", 34, UiStyle::kGold, {kCenter, {22, 0}, {200, 50}});
    // GiftMgr must already be on the canvas object when this runs. Otherwise the label is not
    // registered here and keeps its initial "15:00". The label is appended, so earlier entries in
    // the list remain.
    if (GiftMgr* gifts = canvas.GetComponent<GiftMgr>()) gifts->text_Timer.push_back(&left);
}

}  // namespace Popups
