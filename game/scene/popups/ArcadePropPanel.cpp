#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"

using Icon = UiArt::Icon;

namespace Popups {

void ArcadePropPanel(PopupBuilder& b) {
    b.Plain("ArcadeProp", GAME_POPUP::ARCADEPROP, "休闲道具", "ArcadePropCancle", Icon::Prop1,
            "看一段视频，随机消除 5 个方块",
            {PopupChoice::Orange("ArcadePropReward", "免费使用", Icon::Video)});
}

}  // namespace Popups
