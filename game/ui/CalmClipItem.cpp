#include "game/ui/CalmClipItem.h"

#include "engine/anim/Animation.h"
#include "game/flow/AccessMgr.h"

void CalmClipItem::OnEnable() {
    if (!AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION)) return;
    if (auto* anim = GetComponent<eng::Animation>()) anim->Play(calm);
}
