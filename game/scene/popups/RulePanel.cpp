/*
 * Builds the rules popup: an intro line, four rows that each explain one kind, and a continue
 * button. The rows lie on a sheet inside a separately animated body, so the frame and the rules
 * can appear at different moments. RuleSheetItem receives the rows with their spacing and the
 * card's height, and the continue button is handed back through the output structure.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PopupItem.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/RuleSheetItem.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void RulePanel(PopupBuilder& b, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Rule", GAME_POPUP::RULE, "@rule.title", {880, 1080}, nullptr);
    // The rules body pops in on its own: the tutorial's first step waits for it.
    eng::RectTransform& rules = kit.Stretch("Rules", *f.content, 40);
    auto* glow = rules.Owner().AddComponent<eng::Image>();
    glow->SetSprite(kit.art.glow);
    glow->SetColor({1, 0.96f, 0.86f, 1});
    // The glow is decoration behind the text and must not catch clicks.
    glow->raycastTarget = false;
    eng::RectTransform& sheet = kit.Stretch("Sheet", rules);
    auto* item = rules.Owner().AddComponent<PopupItem>();
    // The pop-in is applied to the sheet, while the glow behind it is given to the same PopupItem
    // as its mask. The item itself sits on their parent.
    item->content = &sheet;
    item->mask = glow;
    kit.Label("Intro", sheet, "@rule.intro", 34, UiStyle::kInk, {kTop, {0, -110}, {760, 110}});
    const struct {
        const char* name;
        const char* mark;
        const char* text;
        eng::Color colour;
    } kinds[4] = {
        {"Chi", "@rule.chi", "@rule.chi_line", UiStyle::kGreen},
        {"Peng", "@rule.peng", "@rule.peng_line", UiStyle::kBlue},
        {"Gang", "@rule.gang", "@rule.gang_line", UiStyle::kPurple},
        {"Kezi", "@rule.kezi", "@rule.kezi_line", UiStyle::kOrange},
    };
    auto* rowsItem = sheet.Owner().AddComponent<RuleSheetItem>();
    // These two numbers repeat the starting offset and step used in the loop below. Change them
    // together, or the item will work from a different layout than the one built here.
    rowsItem->top = -250;
    rowsItem->pitch = 138;
    rowsItem->card = f.content;
    rowsItem->cardHeight = f.size.y;
    for (int i = 0; i < 4; ++i) {
        // The rows start at -250 and step down by 138, giving -250, -388, -526 and -664. At 120
        // high, they leave 18 units between neighbours.
        eng::Image& row = kit.Image(kinds[i].name, sheet, kit.art.card, {1, 1, 1, 0.75f},
                                    {kTop, {0, -250 - 138.0f * static_cast<float>(i)}, {760, 120}});
        eng::Image& mark = kit.Image("Mark", row.GetTransform(), kit.art.circle, kinds[i].colour,
                                     {kLeft, {70, 0}, {92, 92}});
        // Inside the disc: a longer name shrinks to the circle's inner square.
        kit.Label("Text", mark.GetTransform(), kinds[i].mark, 48, UiStyle::kLight,
                  {kCenter, {0, 2}, {72, 92}});
        kit.Label("Desc", row.GetTransform(), kinds[i].text, 36, UiStyle::kInk, {kLeft, {430, 0}, {560, 90}},
                  eng::TextAnchor::MiddleLeft);
        rowsItem->rows[static_cast<size_t>(i)] = &row.GameObject();
    }
    std::vector<UiKit::ButtonParts> row =
        b.Row(f, {PopupChoice::Green("RuleClose", "@btn.continue", Icon::Next)});
    // The row was given a single choice, so index 0 is the continue button.
    out.ruleContinue = row[0].obj->TransformAs<eng::RectTransform>();
}

}  // namespace Popups
