#pragma once

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng
class CanvasMgr;
class MusicManager;
class PopupMgr;
class UiKit;

// Every dialog of the game: a cream panel with its title ribbon and close control over a dimmed
// backdrop, registered with the popup manager under its identifier. Panels whose content comes with
// later screens carry their title, a line about what they are for and the buttons of their commands.
class PopupPanels {
public:
    struct Built {
        PopupMgr* popups = nullptr;
        eng::RectTransform* ruleContinue = nullptr;  // the rules' continue button
        eng::RectTransform* propUse = nullptr;       // the prop page's use button
    };

    static Built Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas, MusicManager& music);
};
