/*
 * Builds the prop popup as four pages stacked in one body, one for each prop, with the first
 * visible. Each page has a Use and a Get button whose commands end in the page's number. The pages
 * and buttons are stored in the canvas's prop records, which is how they can be switched once the
 * popup is built.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PopupMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void PropPanel(PopupBuilder& b, CanvasMgr& canvas, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Prop", GAME_POPUP::PROP, "@prop.title", {820, 860}, "PropClose");
    // The close button goes through the same handler as the Get buttons. It is looked up by path,
    // so this line depends on Open naming the control "Close" under "Content".
    f.root->GetTransform().Find("Content/Close")->Owner().GetComponent<CommandButton>()->dispatch =
        CommandButton::PropClick();
    const struct {
        Icon icon;
        const char* name;
        const char* text;
    } props[4] = {
        {Icon::Prop1, "@prop.name1", "@prop.desc1"},
        {Icon::Prop2, "@prop.name2", "@prop.desc2"},
        {Icon::Prop3, "@prop.name3", "@prop.desc3"},
        {Icon::Prop4, "@prop.name4", "@prop.desc4"},
    };
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::RectTransform& page = kit.Stretch("Page" + n, *f.content);
        kit.Image("Glow", page, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -270}, {320, 320}});
        kit.Icon("Icon", page, props[i].icon, {kTop, {0, -270}, {220, 220}});
        kit.Label("Name", page, props[i].name, 52, UiStyle::kInk, {kTop, {0, -440}, {600, 70}});
        kit.Label("Desc", page, props[i].text, 36, UiStyle::kInkSoft, {kTop, {0, -520}, {700, 60}});
        // Use and Get fill the same rectangle, so one of them has to be inactive. A page starts
        // with Use showing; page 2 sends "UseProp_2" or "GetProp_2".
        UiKit::ButtonParts use = kit.Button("Use", page, "UseProp_" + n, "@prop.use", UiStyle::kGreen,
                                            {kBottom, {0, 120}, {440, 124}});
        // Using a prop closes its page first; the prop's own effect resumes play.
        use.command->dispatch = [](const std::string& name) {
            PopupMgr::Hide(GAME_POPUP::PROP, false);
            if (CanvasMgr::Instance) CanvasMgr::Instance->Prop_Click(name);
        };
        UiKit::ButtonParts get = kit.Button("Get", page, "GetProp_" + n, "@prop.get", UiStyle::kOrange,
                                            {kBottom, {0, 120}, {440, 124}}, kit.art.Get(Icon::Video));
        get.command->dispatch = CommandButton::PropClick();
        get.obj->SetActive(false);
        if (i > 0) page.Owner().SetActive(false);
        // The first page's Use button is handed out separately; it is the one on screen when the
        // popup is first shown.
        if (i == 0) out.propUse = use.obj->TransformAs<eng::RectTransform>();
        // Record i belongs to the page named i + 1, so the table above must keep the order of
        // canvas.props, which needs at least four entries.
        Game_Prop& p = canvas.props[static_cast<size_t>(i)];
        p.obj_Content = &page.Owner();
        p.obj_Use = use.obj;
        p.obj_Get = get.obj;
    }
}

}  // namespace Popups
