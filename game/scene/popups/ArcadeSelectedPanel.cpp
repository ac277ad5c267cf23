/*
 * Builds the popup offered when arcade time is up: a progress track with a star flag, a stone
 * count, a description line and two choices, give up or more time. The widgets that change later
 * are handed over through the canvas's arcade_Info, so those pointers must stay in step with what
 * is built here.
 */
#include "game/scene/popups/Panels.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void ArcadeSelectedPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    // The null close command makes Open leave out the corner button.
    PopupFrame f =
        b.Open("ArcadeSelected", GAME_POPUP::ARCADESELECTED, "@arcade.time_up", {820, 820}, nullptr);
    Arcade_Info& a = canvas.arcade_Info;
    eng::Image& track =
        kit.Image("Track", *f.content, kit.art.pill, {0, 0, 0, 0.25f}, {kTop, {0, -230}, {400, 40}});
    eng::Image& fill =
        kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGold, {kCenter, {0, 0}, {400, 40}});
    fill.type = eng::Image::Type::Filled;
    fill.SetFillAmount(0);
    a.img_CurrFill = &fill;
    // A zero-size anchor on the track's left edge, so the flag's x counts from there: 0 is the
    // empty end and 400 the full end.
    eng::RectTransform& flagAt = kit.Rect("FlagAt", track.GetTransform(), {kLeft, {0, 0}, {0, 0}});
    eng::RectTransform& flag = kit.Rect("Flag", flagAt, {kCenter, {0, 0}, {0, 0}});
    kit.Icon("Star", flag, Icon::Star, {kCenter, {0, 34}, {60, 60}});
    a.obj_CurrFlag = &flag;
    a.text_CurrFill = &b.Line(f, {}, 90, 40);
    LocalizationText::Show(*a.text_CurrFill, "arcade.stones", {"0"});
    a.text_CurrDesc = &b.Line(f, "", -10, 38, UiStyle::kInkSoft);
    b.Row(f, {PopupChoice::Grey("ArcadeSelectCancle", "@btn.give_up"),
              PopupChoice::Orange("ArcadeSelectReward", "@arcade.more_time", Icon::Video)});
}

}  // namespace Popups
