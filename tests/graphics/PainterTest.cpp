/*
 * Draws shapes into small in-memory textures and reads single pixels back as bytes to check
 * coverage, blending and clipping. The painter writes into the texture it was built on, so a test
 * paints first and samples afterwards.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Painter.h"

namespace {

std::array<int, 4> At(const eng::Texture& t, int x, int y) {
    // Four bytes a pixel, row after row: (4, 4) on a texture 8 wide starts at byte (4 * 8 + 4) * 4
    // = 144.
    const auto* p =
        &t.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(Painter, CircleIsSolidInsideClearOutsideSoftAtTheEdge) {
    eng::Texture t("t", 64, 64);
    eng::Painter p(t);
    p.FillCircle({32, 32}, 10, {1, 0, 0, 1});
    EXPECT_EQ(At(t, 32, 32), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(t, 50, 32)[3], 0);
    const int edge = At(t, 41, 32)[3] + At(t, 42, 32)[3];  // the rim straddles x = 42
    EXPECT_GT(edge, 0);
    EXPECT_LT(At(t, 42, 32)[3], 255);
}

TEST(Painter, BlendsOverWhatIsThere) {
    eng::Texture t("t", 8, 8);
    eng::Painter p(t);
    p.Clear({0, 0, 1, 1});
    p.FillRect({0, 0}, {8, 8}, {1, 0, 0, 0.5f});
    const auto px = At(t, 4, 4);
    // Half of 255 is 127.5, so the tolerance lets it round either way.
    EXPECT_NEAR(px[0], 128, 2);
    EXPECT_NEAR(px[2], 127, 2);
    EXPECT_EQ(px[3], 255);
}

TEST(Painter, PolygonAndLineStayInsideTheirBounds) {
    eng::Texture t("t", 32, 32);
    eng::Painter p(t);
    p.FillPolygon({{4, 4}, {28, 4}, {16, 28}}, {0, 1, 0, 1});
    EXPECT_EQ(At(t, 16, 10)[1], 255);
    EXPECT_EQ(At(t, 2, 30)[3], 0);
    p.Line({0, 31}, {31, 31}, 2, {1, 1, 1, 1});
    EXPECT_GT(At(t, 16, 31)[3], 200);
    p.FillCircle({100, 100}, 5, {1, 1, 1, 1});  // off the texture: nothing happens
}

}  // namespace
