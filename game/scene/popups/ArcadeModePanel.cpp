#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void ArcadeModePanel(PopupBuilder& b) {
    b.Plain("ArcadeMode", GAME_POPUP::ARCADEMODE, "休闲模式", "ArcadeCancle", Icon::Arcade,
            "全新休闲模式已经解锁，快去试试吧！",
            {PopupChoice::Grey("ArcadeCancle", "下次再说"),
             PopupChoice::Green("ArcadeGoto", "去看看", Icon::Next)});
}

}  // namespace Popups
