#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/ui/Rect.h"

namespace eng {

class FontLibrary;
struct FontGlyph;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

struct TextSettings {
    float fontSize = 32;      // canvas units
    float pixelsPerUnit = 1;  // screen pixels per canvas unit: glyphs are rendered at the drawn size
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontal = HorizontalWrap::Wrap;
    VerticalWrap vertical = VerticalWrap::Truncate;
    float lineSpacing = 1;
    Rect rect;  // the text's rectangle in local space
};

// A glyph with pixels, placed in local space.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect quad;
    Vec2 uvMin{0}, uvMax{0};  // uvMin is the top-left texel
    TexturePtr texture;
    int line = 0;
};

struct TextLine {
    std::u32string text;  // the code points laid out on the line, without trailing spaces
    float width = 0;      // without trailing spaces
    float baseline = 0;   // y in local space
};

// Lays out one paragraph set: breaks lines at '\n', wraps at spaces and between CJK characters (not
// before closing or after opening punctuation; a word longer than the line is cut), aligns lines and
// the block in the rectangle, and drops lines that do not fit when truncating.
class TextLayout {
public:
    void Build(std::u32string_view text, const TextSettings& settings, FontLibrary& fonts);

    const std::vector<TextLine>& Lines() const { return lines_; }
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    // The widest line, and the height of all lines (before truncation).
    float Width() const { return width_; }
    float Height() const { return height_; }
    float LineHeight() const { return lineHeight_; }
    // Whether a word longer than the line had to be cut between two lines.
    bool CutWord() const { return cutWord_; }

private:
    struct Item {
        char32_t codepoint;
        const FontGlyph* glyph;  // null for a line break
        float advance;
    };
    std::vector<std::pair<size_t, size_t>> BreakLines(const std::vector<Item>& items, float limit);

    std::vector<TextLine> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float width_ = 0;
    float height_ = 0;
    float lineHeight_ = 0;
    bool cutWord_ = false;
};

}  // namespace eng
