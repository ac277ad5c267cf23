#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace eng {

class SceneObject;

// Plays one clip on one object: resolves the tracks' paths when it starts, samples the clip, and
// reports the events the playhead passes. Shared by Animation and Animator.
//
// Starting samples the first pose at once (no callbacks run). Each Advance moves the playhead,
// samples, then fires the events in (previous, now] (the first Advance after a start includes time 0;
// a loop includes 0 again at each new cycle). A Once clip stops on its last pose and Advance says it
// finished. A callback may stop or restart the player; Advance then returns at once.
class ClipPlayer {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    void Start(ClipPtr clip, SceneObject& owner);
    // Room for the tracks of a clip it will play, made when the clip is given to the component: the first
    // start during play then allocates nothing.
    void ReserveFor(const AnimationClip& clip) { bindings_.reserve(clip.Tracks().size()); }
    void Stop() {
        playing_ = false;
        ++generation_;
    }
    bool Playing() const { return playing_; }
    const ClipPtr& Clip() const { return clip_; }
    float Time() const { return time_; }
    // True when a Once clip reached its end during this step (and was not restarted by a callback).
    bool Advance(float dt, const EventSink& onEvent);
    // One frame of a playing component: advances by dt and tells its signals (the clip's name with each
    // event's, and the clip's name once a Once clip ends).
    void Tick(float dt, Signal<const std::string&, const std::string&>& onEvent,
              Signal<const std::string&>& onEnd);
    // Puts the pose of the current clip at time t, without events.
    void SampleAt(float t);

private:
    struct Binding {
        const AnimationTrack* track;
        Ref<SceneObject> target;
    };
    // Fires events in the window; false when a callback took the player over.
    bool Fire(float from, float to, bool includeFrom, const EventSink& onEvent, uint64_t generation);
    static void Apply(const AnimationTrack& track, SceneObject& target, const Vec3& value);

    ClipPtr clip_;
    Ref<SceneObject> owner_;
    std::vector<Binding> bindings_;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    uint64_t generation_ = 0;
};

}  // namespace eng
