#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/scene/UiArt.h"

namespace {

std::array<uint8_t, 4> At(const eng::Texture& t, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4;
    const auto& p = t.Pixels();
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

bool Ivory(const std::array<uint8_t, 4>& c) {
    return c[0] > 230 && c[1] > 220 && c[2] > 200 && c[3] == 255;
}

}  // namespace

// Every size a desktop asks for: a transparent corner around an opaque plate, and the face-up tile of
// the emblem in the middle, so no size comes out blank or as a solid square.
TEST(AppIcon, EverySizeShowsTheEmblemOnItsPlate) {
    for (const int size : {16, 22, 32, 48, 128, 512}) {
        const eng::TexturePtr icon = UiArt::AppIcon(size);
        ASSERT_EQ(icon->Width(), size);
        ASSERT_EQ(icon->Height(), size);
        EXPECT_EQ(At(*icon, 0, 0)[3], 0) << size << " px: the corner is transparent";
        EXPECT_EQ(At(*icon, size / 2, size - 1 - size / 10)[3], 255) << size << " px: the plate is opaque";
        int ivory = 0;
        for (int y = 0; y < size; ++y) ivory += Ivory(At(*icon, size * 3 / 8, y)) ? 1 : 0;
        EXPECT_GT(ivory, size / 4) << size << " px: the face-up tile stands in the middle";
    }
}
