#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A picture in main memory, RGBA8, rows from the top. The renderer uploads it on first use and again
// whenever Version() changes.
class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint32_t Version() const { return version_; }
    // Call after writing pixels.
    void MarkChanged() { ++version_; }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    bool smooth_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
