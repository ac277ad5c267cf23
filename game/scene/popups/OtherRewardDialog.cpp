/*
 * Builds the general reward dialog: a row of prop cards over turning lights, with one button to
 * take them. Its root, lights, row, cards, amounts and button are all stored in RewardMgr.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RewardMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/PropIconRow.h"
#include "game/scene/popups/RewardDialogs.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace RewardDialogs {

void OtherDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr) {
    constexpr eng::Vec2 kSize{860, 760};
    const Frame f = Open(kit, root, "OtherReward", "@other.title", kSize);
    mgr.obj_OtherReward = f.root;
    eng::RectTransform& c = *f.content;
    // The lights share the height of the prop row, -300, so they shine from behind it.
    mgr.obj_OtherLights = &Lights(kit, c, -300, 640);
    const PropIconRow props = PropIconRow::Build(kit, c, -300, {1, 1, 1, 1}, 170);
    mgr.row_OtherRewards = props.row;
    mgr.obj_OtherRewards = props.cards;
    mgr.text_OtnerTexts = props.amounts;
    // The row has a single choice, so element 0 exists; it is copied out before the temporary
    // vector goes away.
    UiKit::ButtonParts ok = PopupBuilder::ButtonRow(
        kit, c, kSize.x, {PopupChoice::Green("OtherReward", "@other.take", Icon::Check)}, 110)[0];
    mgr.obj_OtherButton = ok.obj;
    Speak(*ok.obj, mgr);
}

}  // namespace RewardDialogs
