#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void ArcadeResultPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("ArcadeResult", GAME_POPUP::ARCADERESULT, "@menu.arcade", {860, 980}, "Home");
    Arcade_Info& a = canvas.arcade_Info;
    eng::RectTransform& win = kit.Stretch("Win", *f.content);
    kit.Label("Title", win, "@result.win_challenge", 64, UiStyle::kGreen, {kTop, {0, -150}, {600, 90}});
    const Icon rewards[5] = {Icon::Prop1, Icon::Prop2, Icon::Prop2, Icon::Prop2, Icon::Heart};
    for (int i = 0; i < 5; ++i) {
        eng::Image& r =
            kit.Icon("Reward" + std::to_string(i), win, rewards[i], {kTop, {0, -330}, {200, 200}});
        r.GameObject().SetActive(false);
        a.obj_Rewards[static_cast<size_t>(i)] = &r.GameObject();
    }
    a.text_RewardDesc =
        &kit.Label("Desc", win, "@arcade.result_reward", 40, UiStyle::kInk, {kTop, {0, -500}, {700, 60}});
    a.obj_Win = &win.Owner();
    eng::RectTransform& fail = kit.Stretch("Fail", *f.content);
    kit.Label("Title", fail, "@result.fail_challenge", 64, UiStyle::kRed, {kTop, {0, -150}, {600, 90}});
    kit.Icon("Stone", fail, Icon::Stone, {kTop, {0, -340}, {200, 200}});
    fail.Owner().SetActive(false);
    a.obj_Fail = &fail.Owner();
    std::vector<UiKit::ButtonParts> row =
        b.Row(f, {{"Home", "@btn.home", UiStyle::kBlue, Icon::Home},
                  PopupChoice::Orange("ArcadeDouble", "@arcade.double", Icon::Video)});
    a.obj_Double = row[1].obj;
}

}  // namespace Popups
