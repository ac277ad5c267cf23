#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void CommonUsePanel(PopupBuilder& b, CanvasMgr& canvas) {
    const UiKit::ButtonParts claim =
        b.Claim("CommonUse", GAME_POPUP::COMMONUSE, "常用奖励", "CommonUseClose", Icon::Shortcut,
                "把游戏设为常用，领取两种道具各两个", "GetCommonUse");
    canvas.commomUse_Info.receiveBtn = claim.button;
    canvas.commomUse_Info.receiveText = claim.label;
}

}  // namespace Popups
