#include <gtest/gtest.h>

#include <cmath>

#include "scene/GameSceneFixture.h"

namespace {

class WideScreen : public GameSceneFixture {
protected:
    // How far a button's centre stands from the middle of the screen, in pixels.
    float FromMiddle(const std::string& command) {
        eng::Vec2 p;
        std::string why;
        EXPECT_TRUE(Probe::ButtonPoint(*world, command, p, why)) << command << ": " << why;
        return std::fabs(p.x - static_cast<float>(world->GetService<eng::Screen>().Width()) * 0.5f);
    }
};

// In a landscape window the layout stays a phone's column in the middle: the buttons along its sides
// stand beside it, not at the window's edges.
TEST_F(WideScreen, TheSideButtonsStayBesideTheCentredLayout) {
    world->GetService<eng::Screen>().SetSize(1920, 1080);
    ASSERT_TRUE(ReachMenu());
    // The column is 1080 canvas units wide; the canvas keeps 1920 units of height in 1080 pixels.
    const float halfColumn = 1080.0f * (1080.0f / 1920.0f) * 0.5f;
    for (const char* side : {"Mission", "InstallReward", "Ranking", "CommonUse", "Setting"}) {
        SCOPED_TRACE(side);
        const float d = FromMiddle(side);
        EXPECT_LT(d, halfColumn);
        EXPECT_GT(d, halfColumn - 120);  // still at the column's edge, beside the level card
    }
    StartLevel(3);
    ASSERT_TRUE(WaitForPlay());
    for (const char* side : {"Rule", "Setting"}) {
        SCOPED_TRACE(side);
        const float d = FromMiddle(side);
        EXPECT_LT(d, halfColumn);
        EXPECT_GT(d, halfColumn - 120);
    }
}

}  // namespace
