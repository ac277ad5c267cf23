/*
 * Builds the dialog that offers the first prop for a video, and stores its root, lights and button
 * holder in the reward manager.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RewardMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/RewardDialogs.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace RewardDialogs {

// The gift tile's offer: one free use of the first prop for a video.
void PropDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr) {
    constexpr eng::Vec2 kSize{860, 860};
    const Frame f = Open(kit, root, "PropReward", "@prop.gift_title", kSize);
    mgr.obj_PropReward = f.root;
    eng::RectTransform& c = *f.content;
    // The lights share the icon's centre, 300 below the top, and at 560 across they reach well
    // past its 240.
    mgr.obj_PropLights = &Lights(kit, c, -300, 560);
    kit.Icon("Prop", c, Icon::Prop1, {kTop, {0, -300}, {240, 240}});
    kit.Label("Name", c, "@prop.name1", 52, UiStyle::kInk, {kTop, {0, -520}, {600, 70}});
    kit.Label("Line", c, "@prop.gift_line", 34, UiStyle::kInkSoft, {kTop, {0, -600}, {740, 60}});
    // Both buttons hang under one stretched holder, so the manager can show or hide them together
    // through a single pointer.
    eng::RectTransform& buttons = kit.Stretch("Buttons", c);
    mgr.obj_PropButtons = &buttons.Owner();
    // The static ButtonRow serves here because this dialog has a kit but no PopupBuilder. Each
    // button it returns is then passed to Speak together with the manager.
    for (UiKit::ButtonParts& b :
         PopupBuilder::ButtonRow(kit, buttons, kSize.x,
                                 {PopupChoice::Grey("PropCancel", "@btn.give_up"),
                                  PopupChoice::Orange("PropReward", "@btn.use_free", Icon::Video)},
                                 110))
        Speak(*b.obj, mgr);
}

}  // namespace RewardDialogs
