/*
 * Steps a new world once and expects a frame count of one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Smoke, WorldSteps) {
    eng::World w;
    w.Step(1.0f / 60);
    EXPECT_EQ(w.GetTime().FrameCount(), 1u);
}
