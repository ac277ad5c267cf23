#pragma once

#include <map>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {

// Named triggers mapped to clips: SetTrigger("Show") plays the clip mapped to "Show" from its start,
// replacing whatever played. An entry clip (optional) plays whenever the object is switched on. Clips
// advance in Update on scaled time, or unscaled with useUnscaledTime, and hold their last pose.
class Animator : public Component {
public:
    bool useUnscaledTime = false;

    Signal<const std::string&> onEnd;
    Signal<const std::string&, const std::string&> onEvent;

    void MapTrigger(const std::string& trigger, ClipPtr clip);
    void SetEntryClip(ClipPtr clip);
    // An unknown trigger is logged and ignored.
    void SetTrigger(const std::string& trigger);
    bool HasTrigger(const std::string& trigger) const { return triggers_.count(trigger) != 0; }
    bool IsPlaying() const { return player_.Playing(); }
    // The clip last started (it may have ended), or null.
    const ClipPtr& CurrentClip() const { return player_.Clip(); }

    void OnEnable() override;
    void Update() override;

private:
    std::map<std::string, ClipPtr> triggers_;
    ClipPtr entry_;
    ClipPlayer player_;
};

}  // namespace eng
