/*
 * Builds the box popup, which serves both the level box and the star box from one frame. Two
 * content pages, two status lines and a button group are laid over each other, and the canvas's
 * boxReward_Info keeps a handle to each so that the fitting ones can be switched on. The panel
 * leaves here showing the level page with its not-ready line.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/PropIconRow.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// One box's contents: its picture, how it fills and what it holds.
eng::SceneObject& Contents(UiKit& kit, eng::Transform& body, const char* name, Icon icon, const char* rule,
                           const std::array<int, 4>& amounts) {
    eng::RectTransform& page = kit.Stretch(name, body);
    kit.Image("Glow", page, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -260}, {340, 340}});
    kit.Icon("Chest", page, icon, {kTop, {0, -260}, {240, 240}});
    kit.Label("Rule", page, rule, 34, UiStyle::kInkSoft, {kTop, {0, -430}, {740, 50}});
    PropIconRow::Build(kit, page, -570, amounts, 130);
    return page.Owner();
}

}  // namespace

namespace Popups {

void BoxPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Box", GAME_POPUP::BOX, "@box.level", {860, 1000}, "BoxClose");
    BoxReward_Info& box = canvas.boxReward_Info;
    box.textTile = f.title;
    box.levelReward = &Contents(kit, *f.content, "LevelReward", Icon::Chest, "@box.level_line", {2, 2, 2, 2});
    box.starReward =
        &Contents(kit, *f.content, "StarReward", Icon::StarChest, "@box.star_line", {1, 1, 1, 1});
    // Both status lines sit at the same height, so only one of them may be active at a time.
    box.completedText = &b.Line(f, "@box.ready", -250, 42, UiStyle::kGreen).GameObject();
    box.unCompletedText = &b.Line(f, "@box.not_ready", -250, 38, UiStyle::kInkSoft).GameObject();
    eng::RectTransform& buttons = kit.Stretch("Buttons", *f.content);
    box.buttons = &buttons.Owner();
    // A copy of the frame with its content redirected, so Row parents both buttons under the group
    // and one SetActive call hides them together. The size stays that of the panel, which Row
    // needs for its widths.
    PopupFrame inner = f;
    inner.content = &buttons;
    b.Row(inner, {PopupChoice::Green("BoxReward", "@btn.claim"),
                  PopupChoice::Orange("BoxDouble", "@btn.claim_double", Icon::Video)});
    // As a level box that cannot be opened yet until the box button says otherwise.
    box.starReward->SetActive(false);
    box.completedText->SetActive(false);
    box.buttons->SetActive(false);
}

}  // namespace Popups
