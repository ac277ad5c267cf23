/*
 * Wraps one FreeType face: it maps code points to glyph indices, reads vertical metrics and
 * renders glyphs to coverage bitmaps. A face has one current pixel size, so Metrics and Render
 * both go through SetPixelSize before they read anything from it.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<Font> Font::Open(FT_LibraryRec_* library, const std::string& path, int faceIndex) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        Log::Error("font has no Unicode character map, not used: " + path);
        // No Font owns the face yet, so it has to be released here.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(face, path));
}

Font::~Font() {
    FT_Done_Face(face_);
}

uint32_t Font::GlyphIndex(char32_t codepoint) const {
    return static_cast<uint32_t>(FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint)));
}

bool Font::SetPixelSize(int pixelSize) {
    if (pixelSize == pixelSize_) return true;
    // A width of 0 tells FreeType to use the height for both. pixelSize_ changes only on success,
    // so a refused size is tried again on the next call.
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    pixelSize_ = pixelSize;
    return true;
}

FontMetrics Font::Metrics(int pixelSize) {
    if (!SetPixelSize(pixelSize)) return {};
    // FreeType gives these in 1/64 pixel: 1184 becomes 18.5.
    const FT_Size_Metrics& m = face_->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

bool Font::Render(uint32_t glyphIndex, int pixelSize, GlyphBitmap& out) {
    if (!SetPixelSize(pixelSize)) return false;
    // Outlines only: the embedded bitmaps of CJK faces are one-bit and look rough next to the rest.
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    // An empty bitmap, such as a space's, passes in any pixel mode so that its advance still
    // reaches the caller.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) return false;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.pitch = bm.pitch;
    out.pixels = bm.buffer;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
}

}  // namespace eng
