#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
#ifdef __EMSCRIPTEN__
// A browser fills audio buffers on the page's one thread, between frames: 2048 (about 43 ms) rides out a
// slow frame.
constexpr int kBufferFrames = 2048;
#else
constexpr int kBufferFrames = 512;  // about 11 ms: a tap is heard at once
#endif
}  // namespace

std::unique_ptr<AudioBackend> SdlAudioDevice::Open() {
    const auto silent = [] {
        Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silent");
        return std::make_unique<NullAudioBackend>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    // Made first so SDL can be handed its address; the callback stays paused until a mixer is attached.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) return silent();  // the device's destructor quits the subsystem
    const char* driver = SDL_GetCurrentAudioDriver();
    device->name_ = std::string("sdl:") + (driver ? driver : "?");
    Log::Info("audio: " + device->name_ + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames a buffer");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(AudioMixer* mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, mixer ? 0 : 1);
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioClip::kChannels);
    if (device && device->mixer_)
        device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace eng
