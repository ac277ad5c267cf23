#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace eng {

// Where a glyph landed: its page and texture coordinates (uvMin is the top-left texel).
struct AtlasSlot {
    TexturePtr page;
    Vec2 uvMin{0};
    Vec2 uvMax{0};
};

// Glyph bitmaps packed on shelves into square RGBA pages (white, coverage in alpha, so vertex colours
// tint them). A full page is left as it is and a new one opened, so a glyph's coordinates never change.
// Each page is marked changed after every write; the renderer uploads it again.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    // False when the bitmap is larger than a page.
    bool Add(const uint8_t* coverage, int width, int height, int pitch, AtlasSlot& out);
    const std::vector<TexturePtr>& Pages() const { return pages_; }
    int PageSize() const { return pageSize_; }

private:
    void OpenPage();

    int pageSize_;
    std::vector<TexturePtr> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace eng
