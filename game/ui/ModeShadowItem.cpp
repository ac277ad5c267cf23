/*
 * Switches shadow casting for all renderers beneath it when the game mode enters or leaves its
 * world.
 */
#include "game/ui/ModeShadowItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/flow/GameMgr.h"

void ModeShadowItem::Update() {
    const bool inView = GameMgr::CompareMode(GAME_MODE::ARCADE) == arcade;
    if (shown_ == (inView ? 1 : 0)) return;
    const std::vector<eng::MeshRenderer*> renderers =
        GameObject().GetComponentsInChildren<eng::MeshRenderer>(true);
    // Recorded on the first pass, before the loop below overwrites the flags; afterwards a false
    // could be this component's own doing.
    if (shown_ < 0)
        for (eng::MeshRenderer* r : renderers)
            if (!r->CastShadows()) none_.emplace_back(r);
    shown_ = inView ? 1 : 0;
    for (eng::MeshRenderer* r : renderers) {
        const bool own = std::find(none_.begin(), none_.end(), r) == none_.end();
        r->SetCastShadows(inView && own);
    }
}
