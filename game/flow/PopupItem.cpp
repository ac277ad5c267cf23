/*
 * Plays the pop-in each time the panel is enabled: the body springs up from zero while the
 * backdrop fades in. Awake fills in whichever of the two was not assigned, and OnEnable works with
 * what it finds. Both of its paths end in Opened after `duration`, so that hook does not depend on
 * there being a backdrop.
 */
#include "game/flow/PopupItem.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GuideMgr.h"

namespace {
constexpr float kMaskAlpha = 0.7f;

// Searches below the object and not on it, so that the backdrop image is not taken for the body.
eng::Transform* FirstImageBelow(const eng::SceneObject& self) {
    for (const eng::Transform* child : self.GetTransform().Children())
        if (auto* img = child->Owner().GetComponentInChildren<eng::Image>(true)) return &img->GetTransform();
    return nullptr;
}
}  // namespace

void PopupItem::Awake() {
    if (!content) content = FirstImageBelow(GameObject());
    if (!mask) mask = GetComponent<eng::Image>();
}

void PopupItem::OnEnable() {
    eng::Ref<PopupItem> self(this);
    if (content) {
        eng::Tweens::Kill(content->Owner());
        content->SetLocalScale(eng::Vec3(0));
        eng::Tweens::Scale(*content, 1.0f, duration).SetEase(eng::Ease::OutBack);
    }
    if (!mask) {
        // Nothing to fade: the pop-in is over when the body has grown.
        eng::Tweens::Float([] { return 0.0f; }, [](float) {}, 1, duration, this).OnComplete([self] {
            if (self) self->Opened();
        });
        return;
    }
    eng::Tweens::Kill(*mask);
    mask->SetAlpha(0);
    eng::Tweens::Fade(*mask, kMaskAlpha, duration).OnComplete([self] {
        if (self) self->Opened();
    });
}

void PopupItem::OnDisable() {
    if (!mask) return;
    // Ends a fade still under way, so that Opened does not fire for a panel already switched off.
    eng::Tweens::Kill(*mask);
    mask->SetAlpha(0);
}

void PopupItem::Opened() {
    // Tied to the object's name: a panel renamed from "Rules" no longer starts the guide.
    if (GuideMgr::Guiding && GameObject().Name() == "Rules" && DataMgr::GameGuide_1() && GuideMgr::Instance)
        GuideMgr::Instance->ShowGuide(0);
}
