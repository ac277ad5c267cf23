/*
 * Turns a clip and a playhead into changes on scene objects. Start resolves each track's path and
 * sets the first pose; Tick calls Advance, which moves the time, applies the pose through SampleAt
 * and then lets Fire run the callbacks. A callback may call Start or Stop on this same player, so
 * both raise generation_, and Fire gives up once it differs from the value Advance took at the
 * beginning of the step.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// A mask of 0b101 takes x and z from value and keeps the current y.
Vec3 Masked(const Vec3& current, const Vec3& value, unsigned mask) {
    return {mask & 1u ? value.x : current.x, mask & 2u ? value.y : current.y,
            mask & 4u ? value.z : current.z};
}

// Every live component of type T on the object, without building a list (this runs every frame).
template <class T, class Fn>
void ForEach(const SceneObject& target, Fn fn) {
    for (const auto& c : target.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyQueued()) fn(*t);
}

}  // namespace

void ClipPlayer::Start(ClipPtr clip, SceneObject& owner) {
    ++generation_;
    clip_ = std::move(clip);
    owner_ = &owner;
    bindings_.clear();
    time_ = 0;
    playing_ = static_cast<bool>(clip_);
    fresh_ = true;
    if (!clip_) return;
    for (const AnimationTrack& track : clip_->Tracks()) {
        SceneObject* target = track.path.empty() ? &owner : nullptr;
        if (!target) {
            if (Transform* t = owner.GetTransform().Find(track.path)) target = &t->Owner();
        }
        if (!target) {
            Log::Error("animation clip '" + clip_->Name() + "' on '" + owner.Name() + "': no object at '" +
                       track.path + "'; that track is skipped");
            continue;
        }
        // The track pointer stays valid because clip_ keeps the clip alive and its deque does not
        // move tracks when more are added.
        bindings_.push_back({&track, target});
    }
    SampleAt(0);
}

// Tracks are applied in the order they were added, so where two drive the same component of a
// property the later one wins.
void ClipPlayer::SampleAt(float t) {
    for (const Binding& b : bindings_)
        if (SceneObject* target = b.target.Get()) Apply(*b.track, *target, b.track->Sample(t));
}

void ClipPlayer::Apply(const AnimationTrack& track, SceneObject& target, const Vec3& v) {
    Transform& t = target.GetTransform();
    switch (track.property) {
        case AnimProperty::LocalPosition:
            t.SetLocalPosition(Masked(t.LocalPosition(), v, track.mask));
            break;
        case AnimProperty::AnchoredPosition:
            if (auto* rt = target.TransformAs<RectTransform>()) {
                const Vec2 cur = rt->AnchoredPosition();
                rt->SetAnchoredPosition(Vec2(Masked(Vec3(cur, 0), v, track.mask)));
            }
            break;
        case AnimProperty::LocalRotation:
            t.SetLocalEulerAngles(track.mask == 0b111 ? v : Masked(t.LocalEulerAngles(), v, track.mask));
            break;
        case AnimProperty::LocalScale:
            t.SetLocalScale(Masked(t.LocalScale(), v, track.mask));
            break;
        case AnimProperty::Alpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) {
                group->SetAlpha(v.x);
            } else {
                ForEach<Graphic>(target, [&](Graphic& g) { g.SetAlpha(v.x); });
            }
            break;
        case AnimProperty::FillAmount:
            ForEach<Image>(target, [&](Image& img) { img.SetFillAmount(v.x); });
            break;
        case AnimProperty::Active:
            target.SetActive(v.x >= 0.5f);
            break;
    }
}

bool ClipPlayer::Fire(float from, float to, bool includeFrom, const EventSink& onEvent, uint64_t generation) {
    for (const AnimationEvent& e : clip_->Events()) {
        // An event at 0.5 fires in the step from 0.4 to 0.5 and not again from 0.5 to 0.6, since
        // the start is left out unless includeFrom is set.
        const bool inside = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        if (e.fn)
            if (SceneObject* owner = owner_.Get()) e.fn(*owner);
        // Checked after each callback: a restart replaces clip_, whose events this loop is
        // walking, and a stopped clip must announce nothing more.
        if (generation != generation_) return false;
        if (onEvent) onEvent(e);
        if (generation != generation_) return false;
    }
    return true;
}

bool ClipPlayer::Advance(float dt, const EventSink& onEvent) {
    if (!playing_ || !clip_ || !owner_) {
        playing_ = false;
        return false;
    }
    const ClipPtr clip = clip_;  // a callback may start another clip; keep this one alive meanwhile
    const uint64_t generation = generation_;
    const float length = clip->Length();
    const float from = time_;
    const bool includeFrom = fresh_;
    fresh_ = false;
    time_ += dt < 0 ? 0 : dt;

    // A Loop clip of length 0 is handled here too, as the code below divides by the length.
    if (clip->Wrap() == WrapMode::Once || length <= 0) {
        const bool done = time_ >= length;
        if (done) time_ = length;
        // The pose comes before the events, so callbacks see the object as it is at the new time.
        SampleAt(time_);
        if (!Fire(from, time_, includeFrom, onEvent, generation)) return false;
        // Cleared only once Fire reports that nothing took over; otherwise a clip restarted by a
        // callback would be stopped here.
        if (done) playing_ = false;
        return done;
    }

    // Loop: finish each cycle passed, then the part of the new one.
    const float cycles = std::floor(time_ / length);
    // With length 2, a playhead at 1.5 and dt 5, time_ is 6.5, cycles 3 and now 0.5. Events fire
    // for 1.5 to 2, then for two whole cycles, then for 0 to 0.5.
    const float now = time_ - cycles * length;
    SampleAt(now);
    if (cycles < 1) {
        Fire(from, time_, includeFrom, onEvent, generation);
        return false;
    }
    if (!Fire(from, length, includeFrom, onEvent, generation)) return false;
    // Past four whole cycles the events are dropped, but the playhead still lands on now.
    const int extra = static_cast<int>(std::min(cycles - 1, 4.0f));  // a long hitch does not fire forever
    for (int i = 0; i < extra; ++i)
        if (!Fire(0, length, true, onEvent, generation)) return false;
    time_ = now;
    Fire(0, now, true, onEvent, generation);
    return false;
}

void ClipPlayer::Tick(float dt, Signal<const std::string&, const std::string&>& onEvent,
                      Signal<const std::string&>& onEnd) {
    const ClipPtr clip = clip_;  // a callback may start another clip
    // With no clip, Advance returns false without calling the sink, so a null clip is not
    // dereferenced. By the time onEnd runs playing_ is already false, so a listener can start the
    // next clip.
    if (Advance(dt, [&](const AnimationEvent& e) { onEvent.Invoke(clip->Name(), e.name); }))
        onEnd.Invoke(clip->Name());
}

}  // namespace eng
