/*
 * Keeps the running tweens in creation order and recycles the finished ones. Take gets a tween
 * from the spare list or allocates one, and OnPhase advances the list once per Tweens phase, then
 * moves killed tweens back to the spares. Killing just sets a flag, so the list is never shortened
 * while it is being walked, and callbacks may add or kill tweens freely during the pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

Tween& TweenManager::Add(const Object* target, float duration, std::function<void()> capture,
                         std::function<void(float)> apply) {
    Tween& t = Take(target, duration);
    t.capture_ = std::move(capture);
    t.apply_ = std::move(apply);
    return t;
}

Tween& TweenManager::AddTrack(const Object* target, float duration, Tween::CaptureFn capture,
                              Tween::ApplyFn apply) {
    Tween& t = Take(target, duration);
    t.track_.capture = capture;
    t.track_.apply = apply;
    return t;
}

// The tween comes back with its defaults, as OnPhase resets it before it goes to the spares. The
// reference survives growth of the list because the list holds pointers.
Tween& TweenManager::Take(const Object* target, float duration) {
    std::unique_ptr<Tween> t;
    if (!spare_.empty()) {
        t = std::move(spare_.back());
        spare_.pop_back();
    } else {
        t = std::make_unique<Tween>();
        // Room in both lists for every tween there is: only a new tween ever grows them.
        const size_t all = tweens_.size() + spare_.size() + 1;
        // For example, with 4 running tweens, no spares and room for 4, all is 5 and the list
        // reserves 10.
        if (tweens_.capacity() < all) tweens_.reserve(2 * all);
        if (spare_.capacity() < all) spare_.reserve(2 * all);
    }
    t->hasTarget_ = target != nullptr;
    // The raw pointer serves for comparison in Kill and IsTweening; target_ is what tells Advance
    // that the object has died.
    t->targetRaw_ = target;
    if (target) t->target_ = Ref<Object>(const_cast<Object*>(target));
    t->duration_ = std::max(0.0f, duration);
    t->createdFrame_ = world_.GetTime().FrameCount();
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

void TweenManager::Kill(const Object* target) {
    for (auto& t : tweens_)
        if (t->targetRaw_ == target && target) t->Kill();
}

void TweenManager::Kill(const std::string& id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->Kill();
}

void TweenManager::Pause(const std::string& id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->Pause();
}

void TweenManager::Play(const std::string& id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->Play();
}

void TweenManager::Restart(const std::string& id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->Restart();
}

// A tween still waiting out its delay counts as playing; a paused or complete one does not.
bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& t) { return t->targetRaw_ == target && t->IsPlaying(); });
}

// With a shared id this gives the oldest live tween. The pointer should not be kept: once
// finished, the same object is reset and may be handed out as another tween.
Tween* TweenManager::Find(const std::string& id) const {
    for (const auto& t : tweens_)
        if (t->id_ == id && !t->killed_) return t.get();
    return nullptr;
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

void TweenManager::OnPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Tweens) return;
    const Time& time = world.GetTime();
    // Tweens added by callbacks during the loop land past n and wait for the next frame.
    const size_t n = tweens_.size();
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_) {
            anyDone = true;
            continue;
        }
        if (t.createdFrame_ >= time.FrameCount()) continue;  // starts counting next frame
        if (tweens_[i]->Advance(t.unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime())) {
            // Advance also returns true for a finished tween or a lost target, so the flag is set
            // here for the sweep below to find.
            tweens_[i]->killed_ = true;
            anyDone = true;
        }
    }
    if (!anyDone) return;
    // Keep the live ones in order, in place (std::stable_partition would allocate a buffer each time).
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->killed_) {
            // Reset before storing, so that the closures and the target reference are let go now
            // rather than at the next reuse.
            tweens_[i]->Reset();
            spare_.push_back(std::move(tweens_[i]));
        } else {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

void TweenManager::OnWorldShutdown() {
    tweens_.clear();
    spare_.clear();
}

}  // namespace eng
