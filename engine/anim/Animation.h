#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {

// Plays named clips on its object, one at a time (Play stops the one playing). The clip is sampled in
// Update on scaled time, or unscaled with useUnscaledTime. A Once clip stays on its last pose when it
// ends; onEnd then runs with its name (a Loop clip never ends). onEvent runs with the clip's and the
// event's names for every event the playhead passes, after the event's own callback.
// While the object is inactive the clip does not advance.
class Animation : public Component {
public:
    bool useUnscaledTime = false;
    // Plays the default clip whenever the object is switched on.
    bool playAutomatically = false;

    Signal<const std::string&> onEnd;
    Signal<const std::string&, const std::string&> onEvent;

    // The first clip added is the default one.
    void AddClip(ClipPtr clip);
    ClipPtr GetClip(const std::string& name) const;
    const ClipPtr& DefaultClip() const { return default_; }
    void SetDefaultClip(const std::string& name);

    // From the start; false (and a log line) for an unknown name or no clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const { return player_.Playing(); }
    bool IsPlaying(const std::string& name) const;
    // The pose of a clip at a time, without playing it.
    void Sample(const std::string& name, float time);

    void OnEnable() override;
    void Update() override;

private:
    bool PlayClip(const ClipPtr& clip);

    std::vector<ClipPtr> clips_;
    ClipPtr default_;
    ClipPlayer player_;
};

}  // namespace eng
