/*
 * Measures a sprite's region in pixels and builds sprites that cover a whole texture.
 */
#include "engine/graphics/Sprite.h"

namespace eng {

Vec2 Sprite::Size() const {
    if (!texture) return {0, 0};
    // A uv span of 0.25 to 0.5 on a texture 512 wide gives 128.
    return {(uvMax.x - uvMin.x) * static_cast<float>(texture->Width()),
            (uvMax.y - uvMin.y) * static_cast<float>(texture->Height())};
}

SpritePtr MakeSprite(std::string name, TexturePtr texture) {
    // The default uvs and zero border stay in place, so callers narrow the region afterwards.
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    return s;
}

}  // namespace eng
