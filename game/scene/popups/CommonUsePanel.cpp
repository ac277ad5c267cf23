/*
 * Builds a one-button claim popup through PopupBuilder::Claim and stores the button and its
 * caption in the canvas's commomUse_Info, so both can be changed after the build.
 */
#include "game/scene/popups/Panels.h"

#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

void CommonUsePanel(PopupBuilder& b, CanvasMgr& canvas) {
    const UiKit::ButtonParts claim =
        b.Claim("CommonUse", GAME_POPUP::COMMONUSE, "@commonuse.title", "CommonUseClose", Icon::Shortcut,
                "@commonuse.line", "GetCommonUse");
    canvas.commomUse_Info.receiveBtn = claim.button;
    canvas.commomUse_Info.receiveText = claim.label;
}

}  // namespace Popups
