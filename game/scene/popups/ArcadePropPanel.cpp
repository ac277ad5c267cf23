/*
 * Fills the shared plain popup with one orange choice; ArcadePropCancle is given to the panel
 * itself, not to a second button.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void ArcadePropPanel(PopupBuilder& b) {
    b.Plain("ArcadeProp", GAME_POPUP::ARCADEPROP, "@arcade.prop_title", "ArcadePropCancle", Icon::Prop1,
            "@arcade.prop_line", {PopupChoice::Orange("ArcadePropReward", "@btn.use_free", Icon::Video)});
}

}  // namespace Popups
