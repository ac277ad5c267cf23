#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioService;

// A speaker on a scene object: plays its clip (once or looping) and any number of one-shots over it,
// through the World's AudioService.
// - Play restarts the clip, except on a paused source, where it resumes (like UnPause).
// - Pause, UnPause and Stop act on everything the source plays, one-shots included.
// - A source that is disabled (or whose object is switched off) cannot start anything and falls silent:
//   what was playing stops; a paused clip keeps its place, so enabling and Play resume it.
// - Only the clip counts for IsPlaying; a paused clip is not playing.
class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    // Another clip stops the one that was playing.
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    // 0..1; one-shots follow it, scaled by their own volume.
    void SetVolume(float volume);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip: where it plays, where it was paused, or where the next Play starts.
    float Time() const;
    void SetTime(float seconds);
    // One-shots of this source still sounding.
    size_t OneShotCount() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        VoiceId voice;
        float scale = 1;
    };
    AudioMixer& Mixer();
    const AudioMixer* MixerIfAny() const;
    bool CanStart(const char* what) const;
    void Report(AudioEventKind kind, const AudioClip* clip, bool loop = false);
    void PruneShots();
    // Stops the clip (unless keepPaused and it is paused) and every one-shot; true if anything sounded.
    bool Silence(bool keepPaused);

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    size_t startFrame_ = 0;
    VoiceId voice_;
    std::vector<Shot> shots_;
    AudioService* service_ = nullptr;  // the World's, found on first use
};

}  // namespace eng
