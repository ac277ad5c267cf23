/*
 * Logs haptic calls in a list that can be read back, counted by kind or emptied.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/Haptics.h"

namespace eng {

enum class HapticCall { SelectionPulse, Vibrate };

// Remembers every call in order, for tests.
class RecordingHaptics : public Haptics {
public:
    void SelectionPulse() override { calls_.push_back(HapticCall::SelectionPulse); }
    void Vibrate() override { calls_.push_back(HapticCall::Vibrate); }

    // The reference follows later calls and Clear(); copy the list to keep a snapshot.
    const std::vector<HapticCall>& Calls() const { return calls_; }
    size_t Count(HapticCall kind) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<HapticCall> calls_;
};

}  // namespace eng
