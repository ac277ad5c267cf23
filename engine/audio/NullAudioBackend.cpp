/*
 * Turns real time into whole frames for the mixer's silent Advance, and keeps a bounded list of
 * reported events that can be counted or printed.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

void NullAudioBackend::Attach(AudioMixer* mixer) {
    mixer_ = mixer;
    // A fraction left from the previous mixer must not move the new one.
    pendingFrames_ = 0;
}

void NullAudioBackend::Update(float realDelta) {
    // The negated test also turns away NaN, which would otherwise stay in pendingFrames_.
    if (!mixer_ || !(realDelta > 0)) return;
    pendingFrames_ += static_cast<double>(realDelta) * AudioClip::kSampleRate;
    const double whole = std::floor(pendingFrames_);
    // At 48 kHz, 0.0001 s is 4.8 frames: 4 are played and 0.8 is carried, so the next such update
    // plays 5.
    pendingFrames_ -= whole;
    mixer_->Advance(static_cast<size_t>(whole));
}

void NullAudioBackend::OnEvent(const AudioEvent& event) {
    if (events_.size() == kMaxEvents) {
        // The oldest goes, its strings' storage moved to the back for the new one.
        std::rotate(events_.begin(), events_.begin() + 1, events_.end());
        events_.back() = event;
        return;
    }
    events_.push_back(event);
}

std::vector<std::string> NullAudioBackend::Lines() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AudioEvent& e : events_) out.push_back(Describe(e));
    return out;
}

size_t NullAudioBackend::Count(AudioEventKind kind) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(),
                                             [kind](const AudioEvent& e) { return e.kind == kind; }));
}

}  // namespace eng
