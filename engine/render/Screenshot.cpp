/*
 * Turns the framebuffer's pixels into a top-down opaque RGBA image and writes such an image to
 * disk through stb_image_write. Capture yields an empty image when it can't read, and WritePng
 * rejects that image, so the two can be chained without a check between them.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened to size_t before multiplying, so a large image can't overflow int.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

RgbaImage Screenshot::Capture(const GlFunctions& gl, int width, int height) {
    RgbaImage img;
    if (!gl.Loaded() || width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    // The buffer has no room for row padding: under an alignment of 8, a 3-pixel row of 12 bytes
    // would take 16.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows start at the bottom.
    img.pixels.resize(raw.size());
    // With a height of 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

bool Screenshot::WritePng(const RgbaImage& image, const std::string& path) {
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so the two
    // must agree exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Error("screenshot: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    Log::Info("screenshot: wrote " + path + " (" + std::to_string(image.width) + "x" +
              std::to_string(image.height) + ")");
    return true;
}

}  // namespace eng
