/*
 * Builds two rule pages from one layout, differing in name, icon and the texts of their first two
 * lines, with one start button for both. The pages cover the same area, and arcade_Info.obj_Rules
 * keeps them so that one can be shown at a time: index 0 for ingots, 1 for stones.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/ArcadeArt.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

namespace {

// Four tiles of the grid, the last two to be swapped: red, red, green, red makes a line of red.
void SwapPicture(UiKit& kit, eng::Transform& page, const ArcadeArt* arcade) {
    // Without the arcade art there are no tile faces to draw, so a single icon stands in and the
    // swap label is left out.
    if (!arcade) {
        kit.Icon("Arcade", page, Icon::Arcade, {kTop, {0, -250}, {200, 200}});
        return;
    }
    const int kinds[4] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -186, -62, 62 and 186, even about the middle; tiles 116 wide at steps of
        // 124 leave gaps of 8.
        const float x = -186 + 124.0f * static_cast<float>(i);
        eng::Image& plate = kit.Image("Tile" + std::to_string(i), page, kit.art.card,
                                      {0.30f, 0.20f, 0.14f, 1}, {kTop, {x, -250}, {116, 146}});
        eng::Image& face = kit.Image("Face", plate.GetTransform(), arcade->FaceSprite(kinds[i]),
                                     eng::Color::White(), {kCenter, {0, 0}, {104, 132}});
        face.raycastTarget = false;
    }
    // x = 124 is halfway between the last two tiles (62 and 186), the pair to be swapped, and the
    // label's top edge at -328 sits just under their bottom edge at -323.
    eng::Image& swap =
        kit.Image("Swap", page, kit.art.pill, UiStyle::kOrange, {kTop, {124, -356}, {200, 56}});
    kit.Label("Text", swap.GetTransform(), "@arcade.swap", 32, UiStyle::kLight, {kCenter, {0, 1}, {190, 50}});
}

// The icon covers 26 to 106 from the left edge and the text 130 to 750 of the 760, so they never
// meet.
void Line(UiKit& kit, eng::Transform& page, float y, Icon icon, const char* text) {
    eng::Image& row = kit.Image("Line", page, kit.art.card, {1, 1, 1, 0.75f}, {kTop, {0, y}, {760, 104}});
    kit.Icon("Icon", row.GetTransform(), icon, {kLeft, {66, 0}, {80, 80}});
    kit.Label("Text", row.GetTransform(), text, 34, UiStyle::kInk, {kLeft, {440, 0}, {620, 90}},
              eng::TextAnchor::MiddleLeft);
}

}  // namespace

void ArcadeRulePanel(PopupBuilder& b, CanvasMgr& canvas, const ArcadeArt* arcade) {
    UiKit& kit = b.kit();
    // Open gets no command here, so RuleClose in the row below is the only one this panel names.
    PopupFrame f = b.Open("ArcadeRule", GAME_POPUP::ARCADERULE, "@menu.arcade", {860, 1000}, nullptr);
    const struct {
        Icon icon;
        const char* name;
        const char* falls;
        const char* pushed;
    } pages[2] = {{Icon::Ingot, "Ingots", "@arcade.rule_falls_ingot", "@arcade.rule_pushed_ingot"},
                  {Icon::Stone, "Stones", "@arcade.rule_falls_stone", "@arcade.rule_pushed_stone"}};
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform& page = kit.Stretch(pages[i].name, *f.content);
        kit.Label("Intro", page, "@arcade.rule_intro", 34, UiStyle::kInk, {kTop, {0, -118}, {760, 60}});
        SwapPicture(kit, page, arcade);
        // The three lines are 118 apart and 104 high, leaving 14 between them; only the last has
        // the same text on both pages.
        Line(kit, page, -460, pages[i].icon, pages[i].falls);
        Line(kit, page, -578, Icon::Arcade, pages[i].pushed);
        Line(kit, page, -696, Icon::Star, "@arcade.rule_goal");
        canvas.arcade_Info.obj_Rules[static_cast<size_t>(i)] = &page.Owner();
    }
    b.Row(f, {PopupChoice::Green("RuleClose", "@arcade.start", Icon::Next)});
}

}  // namespace Popups
