/*
 * Allocates a texture's pixels, four bytes each, all starting as transparent black.
 */
#include "engine/graphics/Texture.h"

namespace eng {

// Sizes below 1 become 1, so the buffer always holds at least one pixel.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

}  // namespace eng
