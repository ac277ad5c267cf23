#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void ArcadeRulePanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("ArcadeRule", GAME_POPUP::ARCADERULE, "@menu.arcade", {860, 900}, nullptr);
    const struct {
        Icon icon;
        const char* text;
    } falls[2] = {{Icon::Ingot, "@arcade.rule_ingot"}, {Icon::Stone, "@arcade.rule_stone"}};
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform& page = kit.Stretch(i == 0 ? "Ingots" : "Stones", *f.content);
        kit.Icon("Arcade", page, Icon::Arcade, {kTop, {-120, -280}, {200, 200}});
        kit.Icon("Fall", page, falls[i].icon, {kTop, {120, -280}, {200, 200}});
        kit.Label("Text", page, falls[i].text, 36, UiStyle::kInk, {kTop, {0, -500}, {760, 140}});
        canvas.arcade_Info.obj_Rules[static_cast<size_t>(i)] = &page.Owner();
    }
    b.Row(f, {PopupChoice::Green("RuleClose", "@arcade.start", Icon::Next)});
}

}  // namespace Popups
