#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void BoxPanel(PopupBuilder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Box", GAME_POPUP::BOX, "关卡宝箱", {820, 860}, "BoxClose");
    BoxReward_Info& box = canvas.boxReward_Info;
    box.textTile = f.title;
    kit.Image("Glow", *f.content, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -290}, {360, 360}});
    box.levelReward =
        &kit.Icon("LevelReward", *f.content, Icon::Chest, {kTop, {0, -290}, {260, 260}}).GameObject();
    box.starReward =
        &kit.Icon("StarReward", *f.content, Icon::StarChest, {kTop, {0, -290}, {260, 260}}).GameObject();
    box.completedText = &b.Line(f, "宝箱可以打开了！", -110, 42).GameObject();
    box.unCompletedText =
        &b.Line(f, "继续通关，集满进度即可打开宝箱", -110, 38, UiStyle::kInkSoft).GameObject();
    eng::RectTransform& buttons = kit.Stretch("Buttons", *f.content);
    box.buttons = &buttons.Owner();
    PopupFrame inner = f;
    inner.content = &buttons;
    b.Row(inner, {PopupChoice::Green("BoxReward", "领取"),
                  PopupChoice::Orange("BoxDouble", "双倍领取", Icon::Video)});
    // As a level box that cannot be opened yet until the box button says otherwise.
    box.starReward->SetActive(false);
    box.completedText->SetActive(false);
    box.buttons->SetActive(false);
}

}  // namespace Popups
