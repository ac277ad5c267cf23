#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace eng {

// Vertical metrics of a face at one pixel size, in pixels (descender is negative).
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// A rendered glyph: 8-bit coverage rows from the top, valid until the font renders again.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int pitch = 0;
    const uint8_t* pixels = nullptr;
    float advance = 0;  // pixels to the next pen position
    int left = 0;       // from the pen to the bitmap's left edge
    int top = 0;        // from the baseline up to the bitmap's top row
};

// One FreeType face. Owned by the FontLibrary, which also owns the FreeType library it was opened with.
class Font {
public:
    // Null (and a log line) when the file cannot be opened as a font.
    static std::unique_ptr<Font> Open(FT_LibraryRec_* library, const std::string& path, int faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // 0 when the face has no glyph for the code point.
    uint32_t GlyphIndex(char32_t codepoint) const;
    FontMetrics Metrics(int pixelSize);
    bool Render(uint32_t glyphIndex, int pixelSize, GlyphBitmap& out);

private:
    Font(FT_FaceRec_* face, std::string path) : face_(face), path_(std::move(path)) {}
    bool SetPixelSize(int pixelSize);

    FT_FaceRec_* face_;
    std::string path_;
    int pixelSize_ = 0;
};

}  // namespace eng
