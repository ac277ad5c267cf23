#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace eng {

// A region of a texture, for interface images. uvMin/uvMax are texture coordinates (0..1, v down);
// border is a nine-slice border in pixels of the source (left, bottom, right, top), zero for none.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Vec4 border{0};
    // Pixel size of the region.
    Vec2 Size() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

SpritePtr MakeSprite(std::string name, TexturePtr texture);

}  // namespace eng
