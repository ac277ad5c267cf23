#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/GamePopup.h"

namespace eng {
class Image;
}
class PopupView;

// Opens and closes the dialogs by identifier. Dialogs opened "combined" stack over one shared dimmed
// backdrop; the others dim the screen with their own. Tells the host which dialog is showing.
class PopupMgr : public eng::Component {
public:
    static PopupMgr* Instance;

    eng::Image* mask = nullptr;  // the shared backdrop
    std::vector<PopupView*> popups;
    std::vector<PopupView*> enabledPopups;  // open, in order of opening
    std::map<GAME_POPUP, PopupView*> popupDict;
    bool masking = false;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    static void Show(GAME_POPUP popup, bool combined = false, std::function<void()> callback = {});
    static void Hide(GAME_POPUP popup, bool combined = false, std::function<void()> callback = {});
    void ShowPopup(GAME_POPUP popup, bool combined, std::function<void()> callback);
    void HidePopup(GAME_POPUP popup, bool combined, std::function<void()> callback);
    static void CheckShow(GAME_POPUP popup);
    static void CheckHide(GAME_POPUP popup);
    static void HideBanner();

    // The host state sent when a dialog opens; 0 when it sends none.
    static int HostState(GAME_POPUP popup);
    // Whether the dialog is among the open ones (it may still be playing its open animation).
    static bool IsOpen(GAME_POPUP popup);
    PopupView* Find(GAME_POPUP popup) const;

private:
    PopupView* Lookup(GAME_POPUP popup) const;
    void RaiseMask();
    void LowerMask();
};
