/*
 * Builds a one-button claim popup through PopupBuilder::Claim and stores the button and its
 * caption in the canvas's installed_Info, so both can be changed after the build.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void InstalledPanel(PopupBuilder& b, CanvasMgr& canvas) {
    const UiKit::ButtonParts claim =
        b.Claim("Installed", GAME_POPUP::INSTALLED, "@installed.title", "InstallClose", Icon::Install,
                "@installed.line", "GetInstallReward");
    canvas.installed_Info.receiveBtn = claim.button;
    canvas.installed_Info.receiveText = claim.label;
}

}  // namespace Popups
