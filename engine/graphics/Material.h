#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace eng {

// Surface look: a tint multiplied with an optional texture, lit by the scene's directional light unless
// unlit. Shared by many renderers (tiles share two: the normal and the dimmed look).
struct Material {
    std::string name;
    Color color = Color::White();
    TexturePtr texture;  // none: plain colour
    bool unlit = false;
    bool transparent = false;
    float specular = 0.25f;  // strength of the soft highlight
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color, TexturePtr texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->texture = std::move(texture);
    return m;
}

// The same material with its colour darkened by `factor` (0..1): the look of a covered tile.
inline MaterialPtr MakeDimmed(const Material& source, float factor) {
    auto m = std::make_shared<Material>(source);
    m->name = source.name + " (dimmed)";
    m->color = {source.color.r * factor, source.color.g * factor, source.color.b * factor, source.color.a};
    return m;
}

}  // namespace eng
