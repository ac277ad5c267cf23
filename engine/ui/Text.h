#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class FontLibrary;

// A UTF-8 label drawn with the World's FontLibrary. Glyphs are rendered at the size they appear on
// screen (font size times the canvas scale factor) and laid out in canvas units. With bestFit the font
// shrinks (down to bestFitMinSize) until the text fits its rectangle: its lines within the height (one
// line always fits it), the widest within the width, and no word cut between two lines. The
// FontLibrary's text step grows every text as far as it fits, on the lines it had. The layout is redone
// only when the text, a setting, the rectangle or the scale change.
class Text : public Graphic {
public:
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;

    const std::string& GetText() const { return text_; }
    // Copied into the text's own storage, which keeps its room: a label changed in play allocates only
    // when it grows past its longest text.
    void SetText(std::string_view text);
    // Room for a text of `bytes` bytes, made when the label is built.
    void Reserve(size_t bytes);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // The size drawn, after best fit.
    int AppliedFontSize();

    // Width of the longest line without wrapping; height of the lines wrapped at the current width.
    float PreferredWidth();
    float PreferredHeight();

    const TextLayout& Layout();
    void PopulateMesh(UIMesh& mesh) override;

private:
    struct Key {
        uint64_t textVersion = 0;
        TextSettings settings;
        bool bestFit = false;
        int minSize = 0;
        uint32_t fontGeneration = 0;
        bool operator==(const Key& o) const;
    };
    TextSettings CurrentSettings() const;
    // The font size after the library's text step.
    int SteppedSize() const;
    FontLibrary& Fonts() const;
    void Decode();

    std::string text_;
    uint64_t textVersion_ = 1;
    std::u32string codepoints_;
    int fontSize_ = 32;
    TextLayout layout_;
    Key key_;
    bool laidOut_ = false;
    int appliedSize_ = 32;
};

}  // namespace eng
