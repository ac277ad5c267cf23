/*
 * Builds the vitality refill popup: a heart, a line of text, a video button and a strip leading to
 * the arcade mode. The strip and its button are handed to the VitalityMgr obtained through the
 * canvas, so the manager can reach them after the build.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/VitalityMgr.h"
#include "game/scene/ScreenManagers.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/Panels.h"
#include "game/scene/popups/PopupBuilder.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

// The refill offer: a video for three points and, once the arcade mode is open, a way to play on
// without spending any.
void VitalityPanel(PopupBuilder& b, CanvasMgr& canvas) {
    VitalityMgr& vitality = ScreenManager<VitalityMgr>(canvas);
    UiKit& kit = b.kit();
    const PopupFrame f =
        b.Open("Vitality", GAME_POPUP::VITALITY, "@vitality.title", {820, 860}, "VitalityClose");
    b.Picture(f, Icon::Heart, 190);
    b.Line(f, "@vitality.line", -10);
    b.Row(f, {PopupChoice::Orange("VitalityReward", "@btn.claim_free", Icon::Video)}, 250);
    eng::Image& hint = kit.Image("ArcadeHint", *f.content, kit.art.chip, {0.56f, 0.38f, 0.84f, 0.16f},
                                 {kBottom, {0, 95}, {700, 120}});
    kit.Label("Desc", hint.GetTransform(), "@vitality.arcade", 34, UiStyle::kInk,
              {kLeft, {190, 0}, {340, 60}});
    vitality.vitalityDesc = &hint.GameObject();
    // The button is a child of the hint strip, so switching the strip off hides the button as
    // well. Switching off the button alone leaves the strip and its text visible.
    vitality.arcadeButton = kit.Button("ArcadeMode", hint.GetTransform(), "ArcadeMode", "@vitality.play",
                                       UiStyle::kPurple, {kRight, {-110, 0}, {190, 90}})
                                .obj;
}

}  // namespace Popups
