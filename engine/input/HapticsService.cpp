/*
 * Owns the haptics device and swaps it on request.
 */
#include "engine/input/HapticsService.h"

#include "engine/input/DesktopHaptics.h"

namespace eng {

HapticsService::HapticsService(World&) : device_(std::make_unique<DesktopHaptics>()) {}

void HapticsService::SetDevice(std::unique_ptr<Haptics> device) {
    // Null is replaced here so that device_ is never empty, since Device() dereferences it
    // unchecked.
    device_ = device ? std::move(device) : std::make_unique<DesktopHaptics>();
}

}  // namespace eng
