/*
 * Turns the calls on one source into mixer voices: voice_ for the clip, shots_ for the one-shots.
 * Loop, volume and start frame are kept here as well, so they can be set before anything plays,
 * and Play hands them to the mixer. Voices end on their own, so a handle may be stale and the
 * mixer is asked for the current state. Calls that change what is heard, such as Play, Pause and
 * Stop, also report an event to the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioMixer& AudioSource::Mixer() {
    if (!service_) service_ = &GetWorld().GetService<AudioService>();
    return service_->Mixer();
}

// The const queries use this, so asking a source that has not used the service yet does not look
// it up.
const AudioMixer* AudioSource::MixerIfAny() const {
    return service_ ? &service_->Mixer() : nullptr;
}

void AudioSource::Report(AudioEventKind kind, const AudioClip* clip, bool loop) {
    // Called for its side effect: it fills service_.
    Mixer();
    service_->Report({kind, clip ? clip->Name() : std::string(), GameObject().Name(), loop});
}

bool AudioSource::CanStart(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Info(std::string("audio source on '") + GameObject().Name() + "' is disabled: " + what + " ignored");
    return false;
}

// Runs before each new one-shot, so shots_ does not pile up the handles of finished ones.
void AudioSource::PruneShots() {
    AudioMixer& m = Mixer();
    std::erase_if(shots_, [&m](const Shot& s) { return !m.IsActive(s.voice); });
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (MixerIfAny() && Mixer().IsActive(voice_)) {
        Mixer().Stop(voice_);
        // Must come before clip_ is replaced, as the event names the old clip.
        Report(AudioEventKind::Stop, clip_.get());
    }
    voice_ = {};
    startFrame_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (service_) Mixer().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (!service_) return;
    AudioMixer& m = Mixer();
    m.SetVolume(voice_, volume_);
    // The scale kept with each shot lets it follow the source: volume 0.5 and scale 1.5 give 0.75.
    for (const Shot& s : shots_) m.SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::Play() {
    if (!clip_ || !CanStart("Play")) return;
    AudioMixer& m = Mixer();
    if (m.IsPaused(voice_)) {
        UnPause();
        return;
    }
    // A voice still playing fades out in its own slot while the new one starts in another, so a
    // restart briefly needs two.
    m.Stop(voice_);
    // The exchange uses up a position set by SetTime, so the Play after this one begins at 0.
    voice_ = m.Start(clip_, volume_, loop_, std::exchange(startFrame_, 0));
    if (voice_.Valid()) Report(AudioEventKind::Play, clip_.get(), loop_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !CanStart("PlayOneShot")) return;
    PruneShots();
    // There is no upper limit here; the mixer clamps the product with volume_ to 4.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    const VoiceId v = Mixer().Start(clip, volume_ * scale, false);
    if (!v.Valid()) return;
    shots_.push_back({v, scale});
    Report(AudioEventKind::OneShot, clip.get());
}

void AudioSource::Pause() {
    if (!service_) return;
    AudioMixer& m = Mixer();
    bool any = false;
    if (m.IsActive(voice_) && !m.IsPaused(voice_)) {
        m.Pause(voice_);
        any = true;
    }
    for (const Shot& s : shots_) {
        if (!m.IsActive(s.voice) || m.IsPaused(s.voice)) continue;
        m.Pause(s.voice);
        any = true;
    }
    if (any) Report(AudioEventKind::Pause, clip_.get());
}

void AudioSource::UnPause() {
    if (!service_ || !CanStart("UnPause")) return;
    AudioMixer& m = Mixer();
    bool any = false;
    if (m.IsPaused(voice_)) {
        m.Resume(voice_);
        any = true;
    }
    for (const Shot& s : shots_) {
        if (!m.IsPaused(s.voice)) continue;
        m.Resume(s.voice);
        any = true;
    }
    if (any) Report(AudioEventKind::UnPause, clip_.get());
}

bool AudioSource::Silence(bool keepPaused) {
    if (!service_) return false;
    AudioMixer& m = Mixer();
    bool any = false;
    if (m.IsActive(voice_) && !(keepPaused && m.IsPaused(voice_))) {
        // A paused voice made no sound, so stopping it does not count.
        any = !m.IsPaused(voice_);
        m.Stop(voice_);
        voice_ = {};
    }
    for (const Shot& s : shots_) {
        // Asked before Stop, after which IsActive is false.
        any = any || (m.IsActive(s.voice) && !m.IsPaused(s.voice));
        m.Stop(s.voice);
    }
    shots_.clear();
    return any;
}

void AudioSource::Stop() {
    startFrame_ = 0;
    if (!service_) return;
    // Paused voices count here, unlike in Silence's result, so stopping a paused source is still
    // reported.
    const bool wasActive = Mixer().IsActive(voice_) || OneShotCount() > 0;
    Silence(false);
    if (wasActive) Report(AudioEventKind::Stop, clip_.get());
}

void AudioSource::OnDisable() {
    if (Silence(true)) Report(AudioEventKind::Stop, clip_.get());
}

void AudioSource::OnDestroy() {
    if (Silence(false)) Report(AudioEventKind::Stop, clip_.get());
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* m = MixerIfAny();
    return m && m->IsActive(voice_) && !m->IsPaused(voice_);
}

bool AudioSource::IsPaused() const {
    const AudioMixer* m = MixerIfAny();
    return m && m->IsPaused(voice_);
}

float AudioSource::Time() const {
    const AudioMixer* m = MixerIfAny();
    // Once a clip has run out this gives 0, as Play has reset startFrame_, unless SetTime has set
    // it since.
    const size_t frame = m && m->IsActive(voice_) ? m->Position(voice_) : startFrame_;
    return static_cast<float>(frame) / AudioClip::kSampleRate;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || clip_->Empty()) return;
    const double s = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0;
    const size_t frame = std::min(static_cast<size_t>(s * AudioClip::kSampleRate), clip_->Frames() - 1);
    AudioMixer& m = Mixer();
    if (m.IsActive(voice_))
        m.Seek(voice_, frame);
    else
        startFrame_ = frame;
}

size_t AudioSource::OneShotCount() const {
    // shots_ may hold finished shots until the next PruneShots, so its size alone could be too
    // high.
    const AudioMixer* m = MixerIfAny();
    if (!m) return 0;
    return static_cast<size_t>(
        std::count_if(shots_.begin(), shots_.end(), [m](const Shot& s) { return m->IsActive(s.voice); }));
}

}  // namespace eng
