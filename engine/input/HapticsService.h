#pragma once

#include <memory>

#include "engine/core/Service.h"
#include "engine/input/Haptics.h"

namespace eng {

class World;

// The World's haptics device, made on first use: DesktopHaptics until a platform (or a test) installs
// another one.
class HapticsService : public Service {
public:
    explicit HapticsService(World& world);

    Haptics& Device() { return *device_; }
    // Null puts the do-nothing desktop device back.
    void SetDevice(std::unique_ptr<Haptics> device);

private:
    std::unique_ptr<Haptics> device_;
};

}  // namespace eng
