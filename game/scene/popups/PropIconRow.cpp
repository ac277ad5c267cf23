/*
 * Builds a strip of four prop cards and returns pointers to the strip, its cards and their amount
 * texts, so a caller can still change amounts or visibility after the build.
 */
#include "game/scene/popups/PropIconRow.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/UiKit.h"
#include "game/ui/GridFlowItem.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

PropIconRow PropIconRow::Build(UiKit& kit, eng::Transform& parent, float y, const std::array<int, 4>& amounts,
                               float card) {
    PropIconRow out;
    const float height = card * 1.2f;
    // The pivot sits on the strip's top edge, so half the height is added to make y its centre:
    // card 150 and y -560 give a height of 180, from -470 down to -650. The width of 690 holds
    // four cards and three gaps of 24, 672 together.
    eng::RectTransform& row =
        kit.Rect("Props", parent, {kTop, {0, y + height * 0.5f}, {4 * card + 90, height}, {0.5f, 1}});
    auto* flow = row.Owner().AddComponent<GridFlowItem>();
    flow->columns = 4;
    flow->cell = {card, height};
    flow->spacing = {card * 0.16f, 0};
    out.row = &row.Owner();
    const Icon icons[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};
    for (size_t i = 0; i < 4; ++i) {
        eng::Image& c = kit.Image("Prop" + std::to_string(i + 1), row, kit.art.card, {1, 0.87f, 0.64f, 1},
                                  {kTop, {0, 0}, {card, height}});
        kit.Image("Glow", c.GetTransform(), kit.art.glow, {1, 1, 1, 0.8f},
                  {kTop, {0, -card * 0.46f}, eng::Vec2(card * 0.95f)});
        kit.Icon("Icon", c.GetTransform(), icons[i], {kTop, {0, -card * 0.46f}, eng::Vec2(card * 0.7f)});
        out.amounts[i] = &kit.Label("Amount", c.GetTransform(), "x" + std::to_string(amounts[i]),
                                    static_cast<int>(card * 0.27f), UiStyle::kInk,
                                    {kBottom, {0, card * 0.2f}, {card, card * 0.34f}});
        out.cards[i] = &c.GameObject();
        // A prop with amount 0 gets a card and text like the others, but hidden, so the returned
        // arrays hold no null entries.
        c.GameObject().SetActive(amounts[i] > 0);
    }
    return out;
}
