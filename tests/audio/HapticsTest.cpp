/*
 * Checks that the haptics service forwards pulses to whichever device is installed, and that it
 * has a silent, unavailable device to use at the start and again after the installed one is
 * removed with null.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/HapticsService.h"
#include "engine/input/RecordingHaptics.h"

using namespace eng;

TEST(Haptics, DesktopByDefaultRecordingWhenInstalled) {
    World world;
    auto& haptics = world.GetService<HapticsService>();
    EXPECT_FALSE(haptics.Device().Available());
    haptics.Device().SelectionPulse();  // accepted, nothing happens

    auto rec = std::make_unique<RecordingHaptics>();
    // The service takes ownership, so the recorder is read through this pointer, and its calls are
    // checked before it is replaced.
    RecordingHaptics* r = rec.get();
    haptics.SetDevice(std::move(rec));
    haptics.Device().SelectionPulse();
    haptics.Device().Vibrate();
    haptics.Device().SelectionPulse();
    EXPECT_EQ(r->Calls(), (std::vector<HapticCall>{HapticCall::SelectionPulse, HapticCall::Vibrate,
                                                   HapticCall::SelectionPulse}));
    EXPECT_EQ(r->Count(HapticCall::SelectionPulse), 2u);
    EXPECT_EQ(r->Count(HapticCall::Vibrate), 1u);

    haptics.SetDevice(nullptr);
    EXPECT_NE(&haptics.Device(), r);
    EXPECT_FALSE(haptics.Device().Available());
}
