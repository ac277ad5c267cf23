#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GlFunctions.h"

namespace eng {

// RGBA8 pixels, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // Pixel at (x, y) with y counted from the top; {0,0,0,0} outside.
    std::array<uint8_t, 4> At(int x, int y) const;
};

// Reads back what was drawn into the bound framebuffer (before the buffers are swapped) and writes it
// as a PNG. Alpha is forced to opaque: blending leaves the framebuffer's alpha meaningless.
class Screenshot {
public:
    static RgbaImage Capture(const GlFunctions& gl, int width, int height);
    // False, with a log line naming the file, when it cannot be written.
    static bool WritePng(const RgbaImage& image, const std::string& path);
};

}  // namespace eng
