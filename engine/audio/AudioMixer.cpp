/*
 * Sums a fixed table of voices into stereo output. The control calls edit a voice's state, target
 * volume or position under the mutex; what is heard changes later, when Mix moves the voice on.
 * Mix fades in small gain steps, frame by frame, while Advance jumps straight to the end of a
 * fade. A voice that ends just turns Free, and its clip stays in clips_ until Collect or a Start
 * on that slot takes it out.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The largest gain change in one frame: going from 0 to 1 takes 240 frames, from 0 to 4 takes 960.
constexpr float kRampStep = 1.0f / AudioMixer::kRampFrames;

// The last step is just the remaining difference, so the gain lands on its target, which MixVoice
// tests with ==.
float Glide(float gain, float target) {
    return gain + std::clamp(target - gain, -kRampStep, kRampStep);
}

// NaN and infinity become silence, since a NaN would pass through the clamp and spoil the whole
// sum.
float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 4.0f) : 0.0f;
}

}  // namespace

// Callers hold the mutex. The generation tells successive users of a slot apart: a handle {3, 5}
// finds nothing once slot 3 has been restarted as generation 6.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id.slot >= kMaxVoices) return nullptr;
    Voice& v = voices_[id.slot];
    return v.generation == id.generation && v.state != State::Free ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::Start(AudioClipPtr clip, float volume, bool loop, size_t startFrame) {
    if (!clip || clip->Empty()) return {};
    AudioClipPtr previous;  // released after the lock, never on the mixing thread
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state == State::Free; });
    if (it == voices_.end()) {
        ++dropped_;
        if (!fullLogged_)
            Log::Error("audio: all " + std::to_string(kMaxVoices) + " voices busy, '" + clip->Name() +
                       "' dropped");
        fullLogged_ = true;
        return {};
    }
    fullLogged_ = false;
    const auto slot = static_cast<uint32_t>(it - voices_.begin());
    Voice& v = *it;
    v.data = clip->Samples().data();
    v.frames = clip->Frames();
    // A start past the end falls back to the beginning, unlike Seek, which goes to the last frame.
    v.position = startFrame < v.frames ? startFrame : 0;
    v.volume = ClampVolume(volume);
    // Our clips begin on silence and start at full level, keeping their attack; anything else glides in.
    const float* first = v.data + 2 * v.position;
    v.gain = std::fabs(first[0]) < 1e-3f && std::fabs(first[1]) < 1e-3f ? v.volume : 0;
    v.loop = loop;
    v.state = State::Playing;
    ++v.generation;
    // A Free slot may still hold its last clip if Collect has not run since; it leaves through
    // `previous`.
    previous = std::exchange(clips_[slot], std::move(clip));
    return {slot, v.generation};
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    // A paused voice is already at zero gain and can be freed at once; the others need Stopping to
    // fade out.
    if (Voice* v = Find(id)) v->state = v->state == State::Paused ? State::Free : State::Stopping;
}

void AudioMixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v && v->state == State::Playing) v->state = State::Pausing;
}

void AudioMixer::Resume(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Resuming in mid-fade glides back up from the current gain; a Stopping voice cannot be
    // revived.
    if (Voice* v = Find(id); v && (v->state == State::Paused || v->state == State::Pausing))
        v->state = State::Playing;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::Seek(VoiceId id, size_t frame) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v || v->state == State::Stopping) return;
    v->position = frame < v->frames ? frame : v->frames - 1;
    v->gain = 0;  // glide in from the new place instead of jumping there
}

bool AudioMixer::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state != State::Stopping;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && (v->state == State::Paused || v->state == State::Pausing);
}

size_t AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->position : 0;
}

size_t AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    // A Stopping voice is left out though it still holds its slot, so Start can find the table
    // full while this count is below kMaxVoices.
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.state != State::Free && v.state != State::Stopping;
    }));
}

size_t AudioMixer::DroppedVoices() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.state != State::Free) v.state = v.state == State::Paused ? State::Free : State::Stopping;
}

void AudioMixer::SetGlobalVolume(float volume) {
    std::lock_guard lock(mutex_);
    globalVolume_ = ClampVolume(volume);
}

float AudioMixer::GlobalVolume() const {
    std::lock_guard lock(mutex_);
    return globalVolume_;
}

void AudioMixer::Collect() {
    std::array<AudioClipPtr, kMaxVoices> ended;
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < kMaxVoices; ++i)
        if (voices_[i].state == State::Free && clips_[i]) ended[i] = std::move(clips_[i]);
    // `ended` is declared before the lock, so the clips go after it is released.
}

float AudioMixer::SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    constexpr float kCeiling = 0.99f;  // tanh saturates to exactly 1 in float: stay a hair below full scale
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // tanh starts with slope 1, so there is no corner at the knee: 1.0 becomes about 0.949 and 2.0
    // about 0.99.
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return std::copysign(bent, x);
}

void AudioMixer::MixVoice(Voice& v, float* acc, size_t frames) {
    size_t i = 0;
    while (i < frames) {
        const float target = v.state == State::Playing ? v.volume : 0.0f;
        size_t run = 1;
        // A voice playing at volume 0 also takes this branch once its gain is 0, so it moves on
        // unheard; the state test keeps finished fades out of it.
        if (v.gain == target && v.state == State::Playing) {
            // Steady: a straight run at one gain, up to the buffer's or the clip's end.
            run = std::min(frames - i, v.frames - v.position);
            const float* src = v.data + 2 * v.position;
            float* dst = acc + 2 * i;
            for (size_t k = 0; k < 2 * run; ++k) dst[k] += src[k] * target;
        } else {
            if (target == 0 && v.gain == 0) {  // a pause or a stop has faded out
                v.state = v.state == State::Pausing ? State::Paused : State::Free;
                return;
            }
            v.gain = Glide(v.gain, target);
            acc[2 * i] += v.data[2 * v.position] * v.gain;
            acc[2 * i + 1] += v.data[2 * v.position + 1] * v.gain;
        }
        i += run;
        v.position += run;
        if (v.position < v.frames) continue;
        // A run stops at the clip's end, so a steady 1000-frame loop at 900, asked for 256 frames,
        // gives 100, wraps, then gives 156.
        v.position = 0;
        if (!v.loop) {
            v.state = State::Free;
            return;
        }
    }
}

void AudioMixer::MixChunk(float* out, size_t frames) {
    std::array<float, kChunk * 2> acc{};
    // Free slots must be skipped: Collect may have released the samples that `data` points to.
    for (Voice& v : voices_)
        if (v.state != State::Free && v.state != State::Paused) MixVoice(v, acc.data(), frames);
    for (size_t i = 0; i < frames; ++i) {
        globalGain_ = Glide(globalGain_, globalVolume_);
        out[2 * i] = SoftClip(acc[2 * i] * globalGain_);
        out[2 * i + 1] = SoftClip(acc[2 * i + 1] * globalGain_);
    }
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    // 600 frames run as 256, 256 and 88, so the accumulator can be a fixed array on the stack.
    for (size_t done = 0; done < frames; done += kChunk)
        MixChunk(out + 2 * done, std::min(kChunk, frames - done));
}

// Nothing is heard here, so pauses and stops complete at once, even for 0 frames, and leave the
// position alone.
void AudioMixer::AdvanceVoice(Voice& v, size_t frames) {
    switch (v.state) {
        case State::Pausing:
            v.state = State::Paused;
            break;
        case State::Stopping:
            v.state = State::Free;
            break;
        case State::Playing:
            v.gain = v.volume;
            v.position += frames;
            if (v.position < v.frames) break;
            if (v.loop) {
                // A long step may pass the end several times: 900 + 2300 in a 1000-frame loop
                // gives 200.
                v.position %= v.frames;
            } else {
                v.position = 0;
                v.state = State::Free;
            }
            break;
        default:
            break;
    }
    if (v.state == State::Paused) v.gain = 0;
}

void AudioMixer::Advance(size_t frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) AdvanceVoice(v, frames);
    globalGain_ = globalVolume_;
}

}  // namespace eng
