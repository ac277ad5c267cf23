/*
 * Looks clips up by name and hands one at a time to a ClipPlayer, which holds the playing state.
 * Play, with or without a name, and OnEnable go through PlayClip; Update then drives the player
 * with the frame's time until it stops. A clip has to be added before its name can be played,
 * sampled or made the default.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Animation::AddClip(ClipPtr clip) {
    if (!clip) return;
    player_.ReserveFor(*clip);
    for (auto& c : clips_) {
        if (c->Name() == clip->Name()) {
            c = clip;  // same name: the newer clip replaces the older
            // The default follows its name to the new clip. If the older clip is playing it runs
            // on, as the player holds its own pointer to it.
            if (!default_ || default_->Name() == clip->Name()) default_ = clip;
            return;
        }
    }
    if (!default_) default_ = clip;
    clips_.push_back(std::move(clip));
}

ClipPtr Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->Name() == name) return c;
    return nullptr;
}

void Animation::SetDefaultClip(const std::string& name) {
    if (ClipPtr c = GetClip(name)) {
        default_ = std::move(c);
    } else {
        Log::Error("animation on '" + GameObject().Name() + "' has no clip '" + name +
                   "' to make the default");
    }
}

bool Animation::PlayClip(const ClipPtr& clip) {
    player_.Start(clip, GameObject());
    return true;
}

bool Animation::Play() {
    if (!default_) {
        Log::Error("animation on '" + GameObject().Name() + "' has no clip to play");
        return false;
    }
    return PlayClip(default_);
}

bool Animation::Play(const std::string& name) {
    ClipPtr clip = GetClip(name);
    if (!clip) {
        Log::Error("animation on '" + GameObject().Name() + "' has no clip '" + name + "'");
        return false;
    }
    return PlayClip(clip);
}

void Animation::Stop() {
    player_.Stop();
}

void Animation::Stop(const std::string& name) {
    if (IsPlaying(name)) player_.Stop();
}

bool Animation::IsPlaying(const std::string& name) const {
    return player_.Playing() && player_.Clip() && player_.Clip()->Name() == name;
}

void Animation::Sample(const std::string& name, float time) {
    ClipPtr clip = GetClip(name);
    if (!clip) return;
    // A separate player leaves player_ and its playhead alone. Start poses the object at 0, then
    // SampleAt overwrites that with the pose at `time`, which is not wrapped for a Loop clip.
    ClipPlayer probe;
    probe.Start(clip, GameObject());
    probe.SampleAt(time);
}

// Without automatic play the player is untouched, so a clip that was cut short goes on from its
// old time.
void Animation::OnEnable() {
    if (playAutomatically && default_) PlayClip(default_);
}

void Animation::Update() {
    if (!player_.Playing()) return;
    const Time& time = GetWorld().GetTime();
    player_.Tick(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime(), onEvent, onEnd);
}

}  // namespace eng
