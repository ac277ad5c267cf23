/*
 * Sets a string as one line centred on a point and stamps it into painted art. Draw first looks up
 * the glyphs and measures the line, then walks a pen along it and hands each visible glyph to
 * Blit, which lifts the coverage out of the font's atlas page and paints it as a mask. The
 * coverage buffer is a member reused from glyph to glyph, so one GlyphText must not draw on two
 * threads at once.
 */
#include "game/scene/GlyphText.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Painter.h"
#include "engine/ui/Utf8.h"

void GlyphText::Draw(eng::Painter& p, const std::string& utf8, const eng::Vec2& centre, float size,
                     const eng::Color& colour, bool bold) {
    const int px = static_cast<int>(std::lround(size));
    std::vector<const eng::FontGlyph*> glyphs;
    float width = 0, top = 0, bottom = 0;
    for (char32_t cp : eng::DecodeUtf8(utf8)) {
        const eng::FontGlyph* g = fonts_.FindGlyph(cp, px);
        // A character with no glyph adds no width, so its neighbours close up around it.
        if (!g) continue;
        glyphs.push_back(g);
        width += g->advance;
        top = std::max(top, g->top);
        bottom = std::min(bottom, g->top - g->height);
    }
    float pen = centre.x - width * 0.5f;
    // The extents are measured upwards from the baseline, while the painter's y grows downwards.
    // With top 30 and bottom -6 the baseline lands 12 below the centre, and the ink then reaches
    // 18 to either side of it.
    const float baseline = centre.y + (top + bottom) * 0.5f;
    for (const eng::FontGlyph* g : glyphs) {
        if (g->visible) Blit(p, *g, {pen + g->left, baseline - g->top}, colour, bold);
        pen += g->advance;
    }
}

void GlyphText::Blit(eng::Painter& p, const eng::FontGlyph& g, const eng::Vec2& at, const eng::Color& colour,
                     bool bold) {
    const eng::Texture& page = *g.slot.page;
    const int x0 = static_cast<int>(std::lround(g.slot.uvMin.x * static_cast<float>(page.Width())));
    const int y0 = static_cast<int>(std::lround(g.slot.uvMin.y * static_cast<float>(page.Height())));
    const int w = static_cast<int>(std::lround(g.width)), h = static_cast<int>(std::lround(g.height));
    coverage_.assign(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage_[static_cast<size_t>(y * w + x)] =
                page.Pixels()[(static_cast<size_t>(y0 + y) * static_cast<size_t>(page.Width()) +
                               static_cast<size_t>(x0 + x)) *
                                  4 +
                              3];
    // Bold stamps the glyph three times side by side: a height of 80 gives a spread of 2 and
    // passes at -2, 0 and 2. Regular text has a spread of 0, and the step of at least 1 ends the
    // loop after one pass.
    const float spread = bold ? std::max(1.0f, g.height / 40.0f) : 0.0f;
    for (float dx = -spread; dx <= spread; dx += std::max(1.0f, spread))
        p.Mask(coverage_.data(), w, h, w, at + eng::Vec2(dx, 0), colour);
}
