#include "game/ui/ModeShadowItem.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/flow/GameMgr.h"

void ModeShadowItem::Update() {
    const bool inView = GameMgr::CompareMode(GAME_MODE::ARCADE) == arcade;
    if (shown_ == (inView ? 1 : 0)) return;
    shown_ = inView ? 1 : 0;
    for (eng::MeshRenderer* r : GameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
        r->SetCastShadows(inView);
}
