/*
 * Packs glyph bitmaps left to right on horizontal shelves of a square page, and opens another page
 * when the space below runs out. The shelf cursor describes only the last page, so Add writes only
 * there and earlier pages stay as they were.
 */
#include "engine/ui/GlyphAtlas.h"

#include <cstdlib>
#include <string>

namespace eng {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of bilinear filtering
}

void GlyphAtlas::OpenPage() {
    auto page =
        std::make_shared<Texture>("glyph atlas " + std::to_string(pages_.size()), pageSize_, pageSize_);
    // Transparent white, so filtering at a glyph's edge does not darken it.
    auto& px = page->Pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool GlyphAtlas::Add(const uint8_t* coverage, int width, int height, int pitch, AtlasSlot& out) {
    const int w = width + kPadding, h = height + kPadding;
    if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return false;
    if (pages_.empty()) OpenPage();
    // A new shelf starts below the tallest glyph of the current one. On a 1024 page with shelfX_
    // at 1000, a glyph 30 wide needs 1031 and wraps.
    if (shelfX_ + w > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Must precede taking the page below: OpenPage appends a page and resets the cursor to its
    // corner.
    if (shelfY_ + h > pageSize_) OpenPage();

    Texture& page = *pages_.back();
    auto& px = page.Pixels();
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        const size_t dst = (static_cast<size_t>(shelfY_ + row) * static_cast<size_t>(pageSize_) +
                            static_cast<size_t>(shelfX_)) *
                           4;
        // Only alpha is written; OpenPage has already made the colour white.
        for (int col = 0; col < width; ++col) px[dst + static_cast<size_t>(col) * 4 + 3] = src[col];
    }
    page.MarkChanged();

    const float inv = 1.0f / static_cast<float>(pageSize_);
    out.page = pages_.back();
    // The coordinates leave out the padding.
    out.uvMin = Vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)) * inv;
    out.uvMax = Vec2(static_cast<float>(shelfX_ + width), static_cast<float>(shelfY_ + height)) * inv;
    shelfX_ += w;
    if (h > shelfHeight_) shelfHeight_ = h;
    return true;
}

}  // namespace eng
