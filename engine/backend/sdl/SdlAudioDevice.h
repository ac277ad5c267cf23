#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The sound card through SDL2: float stereo at the mixer's rate (SDL converts when the hardware wants
// something else), filled by AudioMixer::Mix on SDL's audio thread.
class SdlAudioDevice : public AudioBackend {
public:
    // The default output device. When SDL has no audio (no driver, no card, a bad SDL_AUDIODRIVER) this
    // logs exactly one line and returns a NullAudioBackend, and the game carries on silent.
    static std::unique_ptr<AudioBackend> Open();

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view Name() const override { return name_; }
    void Attach(AudioMixer* mixer) override;
    bool Audible() const override { return true; }

private:
    SdlAudioDevice() = default;
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::string name_;
    AudioMixer* mixer_ = nullptr;  // written under SDL's device lock, read by the callback
};

}  // namespace eng
