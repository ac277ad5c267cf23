/*
 * Opens and closes dialogs by identifier over one shared backdrop. Init fills popupDict from the
 * `popups` list, so a dialog asked for before that is not found and only logged. From then on
 * enabledPopups holds the open views and `masking` tells whether the backdrop is in use. Showing
 * or hiding goes through the static calls to Instance, informs the host first, then settles the
 * backdrop and the list, and finally leaves the animation to the PopupView.
 */
#include "game/flow/PopupMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupView.h"
#include "game/platform/Constant.h"

PopupMgr* PopupMgr::Instance = nullptr;

namespace {
constexpr float kMaskAlpha = 0.8f;
constexpr float kMaskSeconds = 0.35f;

// Host state per dialog, in identifier order; 0: none.
constexpr int kHostStates[kGamePopupCount] = {4, 10, 13, 13, 12, 9,  11, 6, 7, 0, 8, 3,
                                              0, 13, 13, 13, 13, 13, 13, 6, 3, 8, 0, 7};
}  // namespace

void PopupMgr::Awake() {
    Instance = this;
}

void PopupMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Also works as a reset: the lists are emptied and the backdrop goes dark at once, without a fade.
void PopupMgr::Init() {
    masking = false;
    enabledPopups.clear();
    popupDict.clear();
    if (mask) {
        eng::Tweens::Kill(*mask);
        mask->SetAlpha(0);
        mask->GameObject().SetActive(false);
    }
    for (PopupView* p : popups) {
        if (!p) continue;
        // Comes before the duplicate check, so a view that loses its place in the dictionary is
        // switched off too.
        p->SetActive(false);
        if (popupDict.count(p->type))
            eng::Log::Error("弹窗类型重复：" + GamePopupName(p->type) + "，保留先注册的");
        else
            popupDict[p->type] = p;
    }
}

// The range test guards the table against identifiers outside it. They give 0, which CheckShow
// takes as nothing to report.
int PopupMgr::HostState(GAME_POPUP popup) {
    const int v = static_cast<int>(popup);
    return v >= 0 && v < kGamePopupCount ? kHostStates[v] : 0;
}

void PopupMgr::CheckShow(GAME_POPUP popup) {
    if (const int state = HostState(popup)) Constant::changeState(state);
}

// Hiding one of these dialogs, or all at once through NONE, also takes the banner down, though
// HideBanner acts only in the GAME and PAUSED states.
void PopupMgr::CheckHide(GAME_POPUP popup) {
    switch (popup) {
        case GAME_POPUP::SETTING:
        case GAME_POPUP::RULE:
        case GAME_POPUP::PROP:
        case GAME_POPUP::SELECTED:
        case GAME_POPUP::ARCADERULE:
        case GAME_POPUP::ARCADESELECTED:
        case GAME_POPUP::ARCADEPROP:
        case GAME_POPUP::NONE:
            HideBanner();
            break;
        default:
            break;
    }
}

void PopupMgr::HideBanner() {
    if (GameMgr::CompareState(GAME_STATE::GAME) || GameMgr::CompareState(GAME_STATE::PAUSED))
        Constant::HideBanner();
}

PopupView* PopupMgr::Find(GAME_POPUP popup) const {
    const auto it = popupDict.find(popup);
    return it == popupDict.end() ? nullptr : it->second;
}

// Find with a log line, for callers to whom a missing view is an error.
PopupView* PopupMgr::Lookup(GAME_POPUP popup) const {
    PopupView* view = Find(popup);
    if (!view) eng::Log::Error("未找到弹窗类型：" + GamePopupName(popup));
    return view;
}

// Follows the list and not the animation: true as soon as a show is accepted, false as soon as the
// hide is asked for.
bool PopupMgr::IsOpen(GAME_POPUP popup) {
    if (!Instance) return false;
    const auto& open = Instance->enabledPopups;
    return std::any_of(open.begin(), open.end(), [popup](const PopupView* v) { return v->type == popup; });
}

void PopupMgr::Show(GAME_POPUP popup, bool combined, std::function<void()> callback) {
    if (Instance) Instance->ShowPopup(popup, combined, std::move(callback));
}

void PopupMgr::Hide(GAME_POPUP popup, bool combined, std::function<void()> callback) {
    if (Instance) Instance->HidePopup(popup, combined, std::move(callback));
}

// The flag is set even without a backdrop image, so that ShowPopup does not call again for each
// further combined dialog.
void PopupMgr::RaiseMask() {
    masking = true;
    if (!mask) return;
    eng::Tweens::Kill(*mask);
    mask->GameObject().SetActive(true);
    eng::Tweens::Fade(*mask, kMaskAlpha, kMaskSeconds).SetUpdate(true);
}

void PopupMgr::LowerMask() {
    if (!mask) {
        masking = false;
        return;
    }
    eng::Tweens::Kill(*mask);
    eng::Ref<PopupMgr> self(this);
    eng::Tweens::Fade(*mask, 0, kMaskSeconds).SetUpdate(true).OnComplete([self] {
        PopupMgr* m = self.Get();
        if (!m) return;
        m->masking = false;
        if (m->mask) m->mask->GameObject().SetActive(false);
    });
}

// The host is told before the lookup, so it hears of the request even when no view is registered
// for it.
void PopupMgr::ShowPopup(GAME_POPUP popup, bool combined, std::function<void()> callback) {
    CheckShow(popup);
    PopupView* view = Lookup(popup);
    if (!view) return;
    if (combined && !masking) RaiseMask();
    // Keeps each view in the list once, however often it is shown, so closing everything hides it
    // a single time.
    if (std::find(enabledPopups.begin(), enabledPopups.end(), view) == enabledPopups.end())
        enabledPopups.push_back(view);
    view->Show(combined, std::move(callback));
}

void PopupMgr::HidePopup(GAME_POPUP popup, bool combined, std::function<void()> callback) {
    CheckHide(popup);
    // NONE stands for every open dialog. The callback is not used on this path.
    if (popup == GAME_POPUP::NONE) {
        if (enabledPopups.empty()) return;
        if (mask && mask->GameObject().ActiveSelf()) LowerMask();
        // The member list is emptied before the views are told, so a Hide that leads back into
        // this class can change it without disturbing the loop.
        const std::vector<PopupView*> open = std::exchange(enabledPopups, {});
        for (PopupView* v : open) v->Hide(combined);
        return;
    }
    PopupView* view = Lookup(popup);
    if (!view) return;
    // A combined hide leaves the backdrop up for the next dialog: `masking` stays true, and a
    // combined show that follows does not raise it again. VITALITY closes without touching the
    // backdrop in either case.
    if (!combined && popup != GAME_POPUP::VITALITY && masking) LowerMask();
    enabledPopups.erase(std::remove(enabledPopups.begin(), enabledPopups.end(), view), enabledPopups.end());
    view->Hide(combined, std::move(callback));
}
