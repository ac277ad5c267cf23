#pragma once

namespace eng {

// The device's touch feedback. A platform provides one (a phone's vibrator); the desktop has none.
class Haptics {
public:
    virtual ~Haptics() = default;
    // One light tick of the kind used for a selection change.
    virtual void SelectionPulse() = 0;
    // One standard vibration of the device.
    virtual void Vibrate() = 0;
    // Whether the calls reach real hardware.
    virtual bool Available() const { return false; }
};

}  // namespace eng
