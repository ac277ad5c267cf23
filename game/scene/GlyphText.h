#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"

namespace eng {
class Painter;
class World;
}  // namespace eng

// Draws text from the fallback font chain into painted art, centred, by copying glyph coverage out of
// a private atlas: the characters on tile faces.
class GlyphText {
public:
    explicit GlyphText(eng::World& world) : fonts_(world) {}

    // bold thickens the strokes.
    void Draw(eng::Painter& p, const std::string& utf8, const eng::Vec2& centre, float size,
              const eng::Color& colour, bool bold);

private:
    void Blit(eng::Painter& p, const eng::FontGlyph& g, const eng::Vec2& at, const eng::Color& colour,
              bool bold);

    eng::FontLibrary fonts_;
    std::vector<uint8_t> coverage_;
};
