/*
 * Builds a win page and a fail page over each other in one popup frame and stores their switchable
 * parts in the canvas's arcade info. The win page starts active and the fail page hidden. The
 * reward pictures stand inside the reward text, so their place is measured from the label while
 * building.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationManager.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

namespace {

// Where the gap of the centred reward line ("获得奖励：        x1") falls, from the line's middle, in
// the language of the build.
float GapCentre(eng::Text& line) {
    // Measuring replaces the label's text. The full line is measured last, so the label is left
    // holding that one.
    const auto width = [&](const std::string& s) {
        line.SetText(s);
        return line.PreferredWidth();
    };
    // Trailing spaces do not count towards a line's width: measure the gap between two words.
    const std::string prefix = LocalizationManager::Text("arcade.result_reward");
    const float before = width(prefix), count = width("x1");
    const float whole = width(LocalizationManager::Text("arcade.reward", {"1"})),
                gap = whole - before - count;
    // Assumes the line reads prefix, gap, "x1". With a whole of 400, a prefix of 180 and a count
    // of 40, the gap is 180 wide and its centre is -200 + 180 + 90 = 70.
    return -whole * 0.5f + before + gap * 0.5f;
}

}  // namespace

void ArcadeResultPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("ArcadeResult", GAME_POPUP::ARCADERESULT, "@menu.arcade", {860, 980}, "Home");
    Arcade_Info& a = canvas.arcade_Info;
    eng::RectTransform& win = kit.Stretch("Win", *f.content);
    kit.Label("Title", win, "@result.win_challenge", 64, UiStyle::kGreen, {kTop, {0, -150}, {600, 90}});
    kit.Image("Glow", win, kit.art.glow, {1, 0.86f, 0.5f, 0.7f}, {kTop, {0, -330}, {330, 330}});
    kit.Icon("Trophy", win, Icon::Trophy, {kTop, {0, -330}, {210, 210}});
    eng::Image& card =
        kit.Image("Reward", win, kit.art.card, {1, 0.93f, 0.78f, 1}, {kTop, {0, -540}, {640, 120}});
    eng::Text& line = kit.Label("Desc", card.GetTransform(), "@arcade.result_reward", 40, UiStyle::kInk,
                                {kCenter, {0, 0}, {620, 70}});
    a.text_RewardDesc = &line;
    // One picture for each reward, in the line's gap; the result shows the one won.
    const float gap = GapCentre(line);
    // The position in this table is the reward's index in obj_Rewards; indexes 1 to 3 share one
    // picture. All five lie on the same spot, so each starts hidden.
    const Icon rewards[5] = {Icon::Prop1, Icon::Prop2, Icon::Prop2, Icon::Prop2, Icon::Heart};
    for (int i = 0; i < 5; ++i) {
        eng::Image& r = kit.Icon("Reward" + std::to_string(i), card.GetTransform(), rewards[i],
                                 {kCenter, {gap, 2}, {84, 84}});
        r.GameObject().SetActive(false);
        a.obj_Rewards[static_cast<size_t>(i)] = &r.GameObject();
    }
    a.obj_Win = &win.Owner();
    eng::RectTransform& fail = kit.Stretch("Fail", *f.content);
    kit.Label("Title", fail, "@result.fail_challenge", 64, UiStyle::kRed, {kTop, {0, -150}, {600, 90}});
    kit.Icon("Stone", fail, Icon::Stone, {kTop, {0, -340}, {200, 200}});
    kit.Label("Desc", fail, "@result.fail_line", 40, UiStyle::kInkSoft, {kTop, {0, -540}, {640, 60}});
    fail.Owner().SetActive(false);
    a.obj_Fail = &fail.Owner();
    std::vector<UiKit::ButtonParts> row =
        b.Row(f, {{"Home", "@btn.home", UiStyle::kBlue, Icon::Home},
                  PopupChoice::Orange("ArcadeDouble", "@arcade.double", Icon::Video)});
    // Index 1 is the double button because it comes second in the list above; reordering the row
    // needs a change here too.
    a.obj_Double = row[1].obj;
}

}  // namespace Popups
