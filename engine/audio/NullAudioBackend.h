#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// No output. It keeps the mixer's clock running from the game loop (so clips end and positions move as
// they would on a device) and records what the sources did, for tests and the automation driver. The
// record keeps the latest kMaxEvents events, in storage made once (a bot plays whole levels on it).
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kMaxEvents = 4096;

    NullAudioBackend() { events_.reserve(kMaxEvents); }
    std::string_view Name() const override { return "null"; }
    void Attach(AudioMixer* mixer) override;
    void Update(float realDelta) override;
    void OnEvent(const AudioEvent& event) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    // The events as Describe lines, oldest first.
    std::vector<std::string> Lines() const;
    size_t Count(AudioEventKind kind) const;
    void Clear() { events_.clear(); }

private:
    AudioMixer* mixer_ = nullptr;
    double pendingFrames_ = 0;  // fractions of a frame carried between updates
    std::vector<AudioEvent> events_;
};

}  // namespace eng
