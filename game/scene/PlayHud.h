#pragma once

#include <array>

namespace eng {
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng
class BatterItem;
class CanvasMgr;
class CountdownItem;
class ShakeTipItem;
class UiKit;
class UITileBar;
struct HudArt;

// The play view over the 3D table: the level title between the tile counters, the countdown and the
// combo meter, the rule markers above the tray, the meld banners, the prop buttons below the slot bar
// with their idle hints, the slot bar's unlock buttons over its last two slots, and the pause and
// rules buttons shared with the arcade view. Nothing here catches a tap over the tray.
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
        CountdownItem* countdown = nullptr;
        BatterItem* batter = nullptr;
        std::array<ShakeTipItem*, 4> shakeTips{};     // on the prop buttons
        std::array<eng::SceneObject*, 3> propTips{};  // "try this" bubbles over props 1..3
    };

    // The view goes under `views`; the shared controls (slot overlay, pause buttons) under `overlay`.
    static Built Build(UiKit& kit, const HudArt& hud, eng::Transform& views, eng::Transform& overlay,
                       CanvasMgr& canvas, const Anchors& anchors);

    // Rows of the top area, measured down from its top edge; all of them end above the tray.
    static constexpr float kRowTitle = -96;
    static constexpr float kRowCountdown = -166;  // top edge of the countdown
    static constexpr float kRowBatter = -296;     // top edge of the combo meter
    static constexpr float kRowRules = -462;      // centre of the rule markers
};
