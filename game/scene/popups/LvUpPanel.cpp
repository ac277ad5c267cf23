/*
 * Builds the level-up popup and lays the level-up burst over its picture, returning the effect
 * through out.levelUp. It has neither a close button nor choices.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/ParticleItem.h"

using Icon = UiArt::Icon;

namespace Popups {

void LvUpPanel(PopupBuilder& b, const HudArt& hud, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    PopupFrame lvup =
        b.Plain("LvUp", GAME_POPUP::LVUP, "@lvup.title", nullptr, Icon::Star, "@lvup.line", {}, {780, 640});
    // The burst plays (with its sound) each time the panel opens.
    out.levelUp = HudWidgets::BuildLevelUpEffect(kit.world, *lvup.content, hud);
    auto* fx = out.levelUp->GameObject().TransformAs<eng::RectTransform>();
    // Plain puts the picture at 640 / 2 - 250 = 70, so the burst shares its centre.
    fx->SetAnchoredPosition({0, 70});
    fx->SetLocalScale(eng::Vec3(0.8f));
    out.levelUp->GameObject().SetActive(true);
}

}  // namespace Popups
