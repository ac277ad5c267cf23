#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void InstalledPanel(PopupBuilder& b, CanvasMgr& canvas) {
    const UiKit::ButtonParts claim =
        b.Claim("Installed", GAME_POPUP::INSTALLED, "桌面奖励", "InstallClose", Icon::Install,
                "把游戏添加到桌面，领取两种道具各两个", "GetInstallReward");
    canvas.installed_Info.receiveBtn = claim.button;
    canvas.installed_Info.receiveText = claim.label;
}

}  // namespace Popups
