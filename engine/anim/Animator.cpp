/*
 * Starts the clip mapped to a trigger, or the entry clip on enable, on a single ClipPlayer that
 * Update advances until it stops.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Animator::MapTrigger(const std::string& trigger, ClipPtr clip) {
    if (clip) player_.ReserveFor(*clip);
    triggers_[trigger] = std::move(clip);
}

void Animator::SetEntryClip(ClipPtr clip) {
    if (clip) player_.ReserveFor(*clip);
    entry_ = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    // A trigger mapped to a null clip counts as unknown here; whatever is playing carries on.
    if (it == triggers_.end() || !it->second) {
        Log::Error("animator on '" + GameObject().Name() + "' has no trigger '" + trigger + "'");
        return;
    }
    player_.Start(it->second, GameObject());
}

// The entry clip starts from 0 even if a triggered clip was still under way.
void Animator::OnEnable() {
    if (entry_) player_.Start(entry_, GameObject());
}

void Animator::Update() {
    if (!player_.Playing()) return;
    const Time& time = GetWorld().GetTime();
    player_.Tick(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime(), onEvent, onEnd);
}

}  // namespace eng
