#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace eng {

AudioService::AudioService(World&) : backend_(std::make_unique<NullAudioBackend>()) {
    backend_->Attach(&mixer_);
}

AudioService::~AudioService() {
    backend_->Attach(nullptr);
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->Attach(nullptr);
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->Attach(&mixer_);
}

void AudioService::OnPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::EndOfFrame) return;
    backend_->Update(world.GetTime().UnscaledDeltaTime());
    mixer_.Collect();
}

void AudioService::OnWorldShutdown() {
    // Nothing may sound while the scene is torn down; the device stops pulling before objects go.
    mixer_.StopAll();
    backend_->Attach(nullptr);
}

}  // namespace eng
