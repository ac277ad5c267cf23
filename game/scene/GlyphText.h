#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"

namespace eng {
class Painter;
}

// Draws text from the fallback font chain into painted art, centred, by copying glyph coverage out of
// a private atlas of its own fonts (safe on a worker thread): the characters on tile faces.
class GlyphText {
public:
    GlyphText() = default;

    // bold thickens the strokes.
    void Draw(eng::Painter& p, const std::string& utf8, const eng::Vec2& centre, float size,
              const eng::Color& colour, bool bold);

private:
    void Blit(eng::Painter& p, const eng::FontGlyph& g, const eng::Vec2& at, const eng::Color& colour,
              bool bold);

    eng::FontLibrary fonts_;
    std::vector<uint8_t> coverage_;
};
