/*
 * Builds the revive popup with two alternative offer pages and a shared row of give-up and video
 * buttons. The pages and the heading line are stored in the canvas's select_Info, through which
 * the popup can be changed after it is built.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

// The revive offer: why play stopped and what the video buys.
void SelectedPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Selected", GAME_POPUP::SELECTED, "@revive.title", {820, 900}, nullptr);
    // A reference, not a copy: the assignments below must land in the canvas itself.
    Select_Info& s = canvas.select_Info;
    s.text_Titles = &b.Line(f, "@revive.bar_full", 300, 60, UiStyle::kRed);
    const struct {
        const char* name;
        Icon icon;
        const char* line;
    } offers[2] = {{"Redeal", Icon::Prop2, "@revive.redeal"}, {"MoreTime", Icon::Prop3, "@revive.more_time"}};
    // Both pages fill the same content area and overlap, so only one should be active at a time.
    // Index 0 is the redeal page and index 1 the extra-time page; obj_Props keeps that order.
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform& page = kit.Stretch(offers[i].name, *f.content);
        kit.Image("Glow", page, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kCenter, {0, 60}, {330, 330}});
        kit.Icon("Icon", page, offers[i].icon, {kCenter, {0, 60}, {220, 220}});
        kit.Label("Line", page, offers[i].line, 38, UiStyle::kInk, {kCenter, {0, -120}, {720, 60}});
        s.obj_Props[static_cast<size_t>(i)] = &page.Owner();
    }
    // Leaves the redeal page as the one first seen.
    s.obj_Props[1]->SetActive(false);
    b.Row(f, {PopupChoice::Grey("SelectCancle", "@btn.give_up"),
              PopupChoice::Orange("SelectReward", "@revive.go", Icon::Video)});
}

}  // namespace Popups
