#include "game/ui/CalmClipItem.h"

#include "engine/anim/Animation.h"
#include "game/flow/AccessMgr.h"

namespace {
bool Reduced() {
    return AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION);
}
}  // namespace

void CalmClipItem::OnEnable() {
    // The Animation has just started its default clip.
    applied_ = false;
    if (Reduced()) Apply(true);
}

void CalmClipItem::Update() {
    const bool reduced = Reduced();
    if (reduced != applied_) {
        Apply(reduced);
        return;
    }
    // A loop its owner starts again by code (a clock at each level's start) is held still again.
    if (!reduced || !calm.empty()) return;
    const auto* anim = GetComponent<eng::Animation>();
    if (anim && anim->IsPlaying()) Apply(true);
}

void CalmClipItem::Apply(bool reduced) {
    applied_ = reduced;
    auto* anim = GetComponent<eng::Animation>();
    if (!anim) return;
    if (!reduced) {
        if (anim->playAutomatically) anim->Play();
        return;
    }
    if (!calm.empty()) {
        anim->Play(calm);
        return;
    }
    anim->Stop();
    if (const eng::ClipPtr& rest = anim->DefaultClip()) anim->Sample(rest->Name(), 0);
}
