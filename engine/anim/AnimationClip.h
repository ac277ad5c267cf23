#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// What a track drives on its target object.
enum class AnimProperty {
    LocalPosition,     // Vec3
    AnchoredPosition,  // x, y (RectTransform)
    LocalRotation,     // Euler degrees
    LocalScale,        // Vec3
    Alpha,             // x: the CanvasGroup's alpha if the object has one, else every Graphic's
    FillAmount,        // x: every Image's fill amount
    Active,            // x >= 0.5: the object is active; always stepped (switching off the animated
                       // object itself also stops its own Animation from advancing)
};

enum class KeyInterpolation {
    Linear,
    Smooth,  // eases in and out of the key (smoothstep)
    Step,    // holds the value until the next key
};

// A value at a time; interpolation governs the way from this key to the next.
struct Keyframe {
    float time = 0;
    Vec3 value{0};
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// Keys for one property of the object at `path` below the animated one ("" = itself; "a/b" = a
// grandchild by names). Components outside the mask (bit 0 = x, 1 = y, 2 = z) keep their values.
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe> keys;  // ascending time
    unsigned mask = 0b111;

    AnimationTrack& Key(float time, const Vec3& value, KeyInterpolation interp = KeyInterpolation::Linear);
    AnimationTrack& Key(float time, float value, KeyInterpolation interp = KeyInterpolation::Linear) {
        return Key(time, Vec3(value), interp);
    }
    AnimationTrack& Mask(unsigned bits) {
        mask = bits;
        return *this;
    }
    // The value at time t (held before the first and after the last key).
    Vec3 Sample(float t) const;
};

// Fired when the playhead reaches `time`. fn (optional) gets the animated object; the Animation and
// Animator also announce the event's name to their listeners.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::function<void(SceneObject&)> fn;
};

enum class WrapMode { Once, Loop };

// A named set of tracks and events. Clips are shared (ClipPtr) between the objects that play them;
// they hold no per-object state.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    WrapMode Wrap() const { return wrap_; }

    // The track stays where it is as more are added, so the reference can be kept.
    AnimationTrack& AddTrack(std::string path, AnimProperty property);
    void AddEvent(float time, std::string name, std::function<void(SceneObject&)> fn = {});
    const std::deque<AnimationTrack>& Tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::string name_;
    float length_;
    WrapMode wrap_;
    std::deque<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<AnimationClip>;

inline ClipPtr MakeClip(std::string name, float length, WrapMode wrap = WrapMode::Once) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrap);
}

}  // namespace eng
