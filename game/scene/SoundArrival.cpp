/*
 * Update polls the future with a zero wait, passes ready clips to the SoundMgr beside it, then
 * destroys the component.
 */
#include "game/scene/SoundArrival.h"

#include <chrono>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/SoundMgr.h"

void SoundArrival::Update() {
    // An empty future must not be waited on, so valid() is tested first.
    if (!sounds_.valid() || sounds_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    if (auto* mgr = GameObject().GetComponent<SoundMgr>()) mgr->SetClips(sounds_.get());
    GetWorld().Destroy(this);
}
