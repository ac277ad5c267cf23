/*
 * Builds the data that a ClipPlayer reads. Keys and events are inserted in time order, which lets
 * Sample find the two keys around a time by binary search. A player binds the tracks when it
 * starts, so a track added later takes part from the next start.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

AnimationTrack& AnimationTrack::Key(float time, const Vec3& value, KeyInterpolation interp) {
    Keyframe k{time, value, property == AnimProperty::Active ? KeyInterpolation::Step : interp};
    // Kept sorted so keys may be added in any order.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    // Keys at equal times stay in the order they were added, which makes a jump: with keys at 0,
    // 1, 1 and 2, values run towards the first key at 1 and go on from the second.
    keys.insert(at, k);
    return *this;
}

Vec3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Keyframe& key) { return x < key.time; });
    // The returns above leave t strictly between the first and last key, so both neighbours exist.
    // With keys at 1 and 3, t = 1.5 gives u = 0.25, which Smooth turns into 0.15625.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    switch (a.interpolation) {
        case KeyInterpolation::Linear:
            break;
        case KeyInterpolation::Smooth:
            u = u * u * (3 - 2 * u);
            break;
        case KeyInterpolation::Step:
            u = 0;
            break;
    }
    return a.value + (b.value - a.value) * u;
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(length), wrap_(wrap) {
    // The negated test catches NaN as well as zero and negative lengths.
    if (!(length_ > 0)) {
        Log::Error("animation clip '" + name_ + "' has length " + std::to_string(length) +
                   "; it plays as one frame");
        length_ = 0;
    }
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimProperty property) {
    tracks_.push_back({std::move(path), property, {}, 0b111});
    return tracks_.back();
}

void AnimationClip::AddEvent(float time, std::string name, std::function<void(SceneObject&)> fn) {
    // Clamped so that the playhead can reach it: time 5 on a clip of length 2 fires at 2.
    const float t = std::clamp(time, 0.0f, length_);
    auto at = std::upper_bound(events_.begin(), events_.end(), t,
                               [](float x, const AnimationEvent& e) { return x < e.time; });
    events_.insert(at, {t, std::move(name), std::move(fn)});
}

}  // namespace eng
