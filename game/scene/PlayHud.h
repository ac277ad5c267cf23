#pragma once

#include <array>

namespace eng {
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class UiKit;
class UITileBar;

// The play view over the 3D table: the level title, the tile counters and rule markers above the
// tray, the prop buttons below the slot bar, the slot bar's unlock buttons over its last two slots,
// and the pause and rules buttons shared with the arcade view. Nothing here catches a tap over the
// tray.
class PlayHud {
public:
    struct Anchors {
        eng::Transform* bar = nullptr;  // the 3D slot bar
        eng::Transform* slot7 = nullptr;
        eng::Transform* slot8 = nullptr;
        eng::Camera* uiCamera = nullptr;
    };
    struct Built {
        eng::SceneObject* view = nullptr;
        eng::SceneObject* settingButtons = nullptr;
        UITileBar* tileBar = nullptr;
        std::array<eng::RectTransform*, 4> props{};
        eng::RectTransform* tray = nullptr;  // follows the tray on screen
    };

    // The view goes under `views`; the shared controls (slot overlay, pause buttons) under `overlay`.
    static Built Build(UiKit& kit, eng::Transform& views, eng::Transform& overlay, CanvasMgr& canvas,
                       const Anchors& anchors);
};
