#pragma once

#include "engine/input/Haptics.h"

namespace eng {

// A desktop has no vibrator: every call is accepted and does nothing.
class DesktopHaptics : public Haptics {
public:
    void SelectionPulse() override {}
    void Vibrate() override {}
};

}  // namespace eng
