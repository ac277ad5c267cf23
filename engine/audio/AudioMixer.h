#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace eng {

// A handle on one playing voice. It goes stale when the voice ends; every call on a stale handle is a
// harmless no-op, so a caller may keep one after its sound has finished.
struct VoiceId {
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t slot = kNone;
    uint32_t generation = 0;
    bool Valid() const { return slot != kNone; }
};

// Sums the playing voices into interleaved stereo float at AudioClip::kSampleRate, with per-voice volume,
// a global volume and a soft clipper. The voice table has a fixed size and mixing never allocates, so
// Mix can run on a device callback thread; every other call belongs to the game thread. The two meet
// under one mutex held only for field writes or one mixing pass.
// Starts, stops, pauses and volume changes glide over a few milliseconds so that none of them clicks;
// a voice starting on a silent frame (as our clips begin) starts at full volume to keep its attack.
class AudioMixer {
public:
    static constexpr size_t kMaxVoices = 32;
    static constexpr size_t kRampFrames = 240;  // 5 ms for a full-scale change

    // Game thread. A full table drops the new voice (an invalid id) and logs once until a voice frees.
    VoiceId Start(AudioClipPtr clip, float volume, bool loop, size_t startFrame = 0);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetLoop(VoiceId id, bool loop);
    void Seek(VoiceId id, size_t frame);
    // Started and neither stopped nor finished; a paused voice is active.
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Frame of its clip the voice plays next; 0 for a stale handle.
    size_t Position(VoiceId id) const;
    size_t ActiveVoices() const;
    size_t DroppedVoices() const;
    void StopAll();

    void SetGlobalVolume(float volume);
    float GlobalVolume() const;

    // Releases the clips of voices that have ended. Game thread, once a frame; clips are never freed on
    // the mixing thread.
    void Collect();

    // Any thread: writes `frames` interleaved stereo frames to `out` (overwriting it).
    void Mix(float* out, size_t frames);
    // Moves every voice on by `frames` as if they had been mixed, with no sound: the clock of a silent
    // backend, so clips still end and positions still move without a device.
    void Advance(size_t frames);

    // Identity below 0.8, then bends smoothly towards 0.99 and never passes it.
    static float SoftClip(float x);

private:
    enum class State : uint8_t { Free, Playing, Pausing, Paused, Stopping };
    struct Voice {
        const float* data = nullptr;  // the clip's interleaved samples, kept alive by clips_
        size_t frames = 0;
        size_t position = 0;
        float volume = 1;
        float gain = 0;  // what is applied now; glides towards volume (or zero while pausing/stopping)
        uint32_t generation = 0;
        State state = State::Free;
        bool loop = false;
    };
    static constexpr size_t kChunk = 256;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void MixVoice(Voice& v, float* acc, size_t frames);
    static void AdvanceVoice(Voice& v, size_t frames);
    void MixChunk(float* out, size_t frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<AudioClipPtr, kMaxVoices> clips_{};  // game-thread side: the clip each slot plays
    float globalVolume_ = 1;
    float globalGain_ = 1;
    size_t dropped_ = 0;
    bool fullLogged_ = false;
};

}  // namespace eng
