/*
 * Fills the shared plain popup with a line and two choices; the grey choice and the panel itself
 * both carry the command ArcadeCancle.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void ArcadeModePanel(PopupBuilder& b) {
    b.Plain("ArcadeMode", GAME_POPUP::ARCADEMODE, "@menu.arcade", "ArcadeCancle", Icon::Arcade,
            "@arcade.unlocked",
            {PopupChoice::Grey("ArcadeCancle", "@arcade.later"),
             PopupChoice::Green("ArcadeGoto", "@arcade.go", Icon::Next)});
}

}  // namespace Popups
