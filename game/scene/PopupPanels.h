#pragma once

#include <array>

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng
class ArcadeArt;
class CanvasMgr;
class ControlTool;
class MultiplierItem;
class MissionMgr;
class MusicManager;
class ParticleItem;
class PopupMgr;
class RankMgr;
class StarsItem;
class UiKit;
struct HudArt;

// Every dialog of the game: a cream panel with its title ribbon and close control over a dimmed
// backdrop, registered with the popup manager under its identifier. Panels whose content comes with
// later screens carry their title, a line about what they are for and the buttons of their commands.
class PopupPanels {
public:
    struct Built {
        PopupMgr* popups = nullptr;
        eng::RectTransform* ruleContinue = nullptr;  // the rules' continue button
        eng::RectTransform* propUse = nullptr;       // the prop page's use button
        std::array<ControlTool*, 3> controls{};      // sound, music, vibration in the settings
        MultiplierItem* multiplier = nullptr;        // the prop wheel of the win page
        StarsItem* stars = nullptr;                  // score stars of the win page
        ParticleItem* levelUp = nullptr;             // the level-up burst
    };

    // arcade: the arcade's tile faces for its rules (without them the rules show a plain emblem).
    static Built Build(UiKit& kit, const HudArt& hud, eng::Transform& parent, CanvasMgr& canvas,
                       MusicManager& music, RankMgr& ranks, MissionMgr& missions,
                       const ArcadeArt* arcade = nullptr);
};
