/*
 * Builds the shop popup as four cards, one per prop, each with an icon, a name, an amount and a
 * button marked with a video icon. The cards differ only in their table entry and number, and the
 * number ends up in the button's command.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void ShopPanel(PopupBuilder& b) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Shop", GAME_POPUP::SHOP, "@shop.title", {880, 920}, "ShopClose");
    const struct {
        Icon icon;
        const char* name;
    } items[4] = {{Icon::Prop1, "@prop.name1"},
                  {Icon::Prop2, "@prop.name2"},
                  {Icon::Prop3, "@prop.name3"},
                  {Icon::Prop4, "@prop.name4"}};
    // Cards sit at y = -170, -370, -570 and -770; at 176 high they leave gaps of 24.
    for (int i = 0; i < 4; ++i) {
        eng::Image& row = kit.Image("Item" + std::to_string(i + 1), *f.content, kit.art.card, {1, 1, 1, 0.8f},
                                    {kTop, {0, -170 - 200.0f * static_cast<float>(i)}, {780, 176}});
        kit.Icon("Icon", row.GetTransform(), items[i].icon, {kLeft, {90, 0}, {130, 130}});
        kit.Label("Name", row.GetTransform(), items[i].name, 42, UiStyle::kInk, {kLeft, {300, 22}, {240, 60}},
                  eng::TextAnchor::MiddleLeft);
        kit.Label("Amount", row.GetTransform(), "× 3", 34, UiStyle::kInkSoft, {kLeft, {300, -34}, {240, 50}},
                  eng::TextAnchor::MiddleLeft);
        // Commands count from 1 while the table counts from 0: the first entry, Prop1, gets
        // "ShopProp1" and the last "ShopProp4". Reordering the table therefore changes which
        // command a prop's button sends.
        const std::string cmd = "ShopProp" + std::to_string(i + 1);
        kit.Button("Get", row.GetTransform(), cmd, "@shop.free", UiStyle::kOrange,
                   {kRight, {-140, 0}, {230, 100}}, kit.art.Get(Icon::Video));
    }
}

}  // namespace Popups
