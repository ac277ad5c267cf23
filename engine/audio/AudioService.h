#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Service.h"

namespace eng {

class World;

// The World's sound: one mixer and the backend it plays through, made on first use. It starts with a
// NullAudioBackend (silent, recording); the desktop loop installs a device with SetBackend. Sources
// talk to it; so does anything that sets the global volume.
class AudioService : public Service {
public:
    explicit AudioService(World& world);
    ~AudioService() override;

    AudioMixer& Mixer() { return mixer_; }
    AudioBackend& Backend() { return *backend_; }
    // The old backend is detached and destroyed first; null installs a fresh NullAudioBackend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // 0 mutes everything, 1 is full level; changes glide over a few milliseconds.
    void SetGlobalVolume(float volume) { mixer_.SetGlobalVolume(volume); }
    float GlobalVolume() const { return mixer_.GlobalVolume(); }

    void Report(const AudioEvent& event) { backend_->OnEvent(event); }

    void OnPhase(FramePhase phase, World& world) override;
    void OnWorldShutdown() override;

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;  // declared after the mixer: it goes first
};

}  // namespace eng
