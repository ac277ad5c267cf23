#pragma once

#include <future>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// Hands the sounds to the SoundMgr on its object once the thread making them is done (looked at once
// a frame, never waited for), then removes itself.
class SoundArrival : public eng::Component {
public:
    explicit SoundArrival(std::shared_future<std::vector<eng::AudioClipPtr>> sounds)
        : sounds_(std::move(sounds)) {}
    void Update() override;

private:
    std::shared_future<std::vector<eng::AudioClipPtr>> sounds_;
};
