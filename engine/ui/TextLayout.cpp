/*
 * Breaks text into lines and places its glyphs in a rectangle, in canvas units with y upwards.
 * Build looks up a glyph for each character at a whole pixel size, has BreakLines split the items
 * into index ranges, measures the lines and then positions the glyphs of those that are shown. The
 * ranges and the lines share one index, so lines are cut off only after placement. Each Build
 * starts from cleared results, and with empty text, no fonts or a size of zero or less it leaves
 * them empty.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/FontLibrary.h"

namespace eng {

namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    // Scripts written without spaces, plus Hangul and full-width forms; a line may break next to
    // any of these unless the punctuation rules forbid it.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not begin a line / end a line.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet = U"，。！？；：、）》」』】〉”’…%,.!?;:)]}";
    return kSet.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet = U"（《「『【〈“‘([{";
    return kSet.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t a, char32_t b) {
    // The order matters: in "a b" the break falls before b and not before the space, and a space
    // on the left allows a break even ahead of closing punctuation.
    if (IsSpace(b)) return false;  // spaces hang at the end of the line
    if (IsSpace(a)) return true;
    if (NoLineStart(b) || NoLineEnd(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

// Absorbs rounding, so a line exactly as wide as its box does not wrap.
constexpr float kWidthSlack = 1e-3f;

}  // namespace

// Returns half-open ranges. Items without a glyph are line breaks and belong to no range, which
// lets Build dereference the glyphs it places. Empty input gives one empty range, and a final line
// break adds an empty last line.
std::vector<std::pair<size_t, size_t>> TextLayout::BreakLines(const std::vector<Item>& items, float limit) {
    std::vector<std::pair<size_t, size_t>> ranges;
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    size_t start = 0, lastBreak = kNone;
    float pen = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!it.glyph) {
            ranges.emplace_back(start, i);
            start = i + 1;
            pen = 0;
            lastBreak = kNone;
            continue;
        }
        if (i > start && CanBreakBetween(items[i - 1].codepoint, it.codepoint)) lastBreak = i;
        // Repeats because the part carried over may still be too wide with this item. Spaces may
        // run past the limit, and a single item wider than the limit stays alone on its line, so
        // each pass moves start forward.
        while (!IsSpace(it.codepoint) && i > start && pen + it.advance > limit + kWidthSlack) {
            // With advances of 10 and a limit of 50, "aaa bbb" overflows at index 5; the last
            // break is 4, giving the ranges 0..4 and 4..7.
            const size_t brk = lastBreak != kNone && lastBreak > start ? lastBreak : i;
            // No earlier break was found and this spot is not a legal one, so a word is split;
            // best fit in Text rejects such a size.
            if (brk == i && !CanBreakBetween(items[i - 1].codepoint, it.codepoint)) cutWord_ = true;
            ranges.emplace_back(start, brk);
            start = brk;
            pen = 0;
            lastBreak = kNone;
            // Measures the items carried over to the new line again and finds the breaks among
            // them.
            for (size_t j = start; j < i; ++j) {
                pen += items[j].advance;
                if (j > start && CanBreakBetween(items[j - 1].codepoint, items[j].codepoint)) lastBreak = j;
            }
            if (i > start && CanBreakBetween(items[i - 1].codepoint, it.codepoint)) lastBreak = i;
        }
        pen += it.advance;
    }
    ranges.emplace_back(start, items.size());
    return ranges;
}

void TextLayout::Build(std::u32string_view text, const TextSettings& s, FontLibrary& fonts) {
    lines_.clear();
    glyphs_.clear();
    width_ = height_ = lineHeight_ = 0;
    cutWord_ = false;
    if (text.empty() || s.fontSize <= 0 || !fonts.HasFonts()) return;

    const int px = std::clamp(static_cast<int>(std::lround(s.fontSize * s.pixelsPerUnit)), 1, 256);
    // Size 20 at 1.5 pixels per unit renders at 30 px with k = 2/3. Scaling back also hides the
    // rounding and the clamp: size 400 at scale 1 renders at 256 px and is enlarged by 1.5625.
    const float k = s.fontSize / static_cast<float>(px);  // pixels of the rendered size -> canvas units
    const FontMetrics m = fonts.Metrics(px);
    const float ascent = m.ascender * k, descent = m.descender * k;
    lineHeight_ = (m.lineHeight > 0 ? m.lineHeight : m.ascender - m.descender) * k * s.lineSpacing;

    std::vector<Item> items;
    items.reserve(text.size());
    for (char32_t cp : text) {
        // Dropped so that a CR LF pair makes one line break.
        if (cp == '\r') continue;
        if (cp == '\n') {
            items.push_back({cp, nullptr, 0});
            continue;
        }
        if (cp == '\t') cp = ' ';
        // Characters for which no glyph is found are left out and take no width.
        if (const FontGlyph* g = fonts.FindGlyph(cp, px)) items.push_back({cp, g, g->advance * k});
    }

    const float limit =
        s.horizontal == HorizontalWrap::Wrap ? s.rect.width : std::numeric_limits<float>::infinity();
    const auto ranges = BreakLines(items, limit);

    for (const auto& [begin, end] : ranges) {
        TextLine line;
        // Trailing spaces are not counted, so they do not shift centred or right-aligned lines.
        size_t last = end;
        while (last > begin && IsSpace(items[last - 1].codepoint)) --last;
        for (size_t i = begin; i < last; ++i) {
            line.text.push_back(items[i].codepoint);
            line.width += items[i].advance;
        }
        lines_.push_back(std::move(line));
        width_ = std::max(width_, lines_.back().width);
    }
    auto blockHeight = [&](size_t n) {
        // The last line adds only its ascent and descent, not a full line step: with a step of 24,
        // ascent 18 and descent -6, three lines take 48 + 24 = 72.
        return n == 0 ? 0.0f : static_cast<float>(n - 1) * lineHeight_ + ascent - descent;
    };
    // Covers all the lines, including those truncation hides below.
    height_ = blockHeight(lines_.size());

    size_t shown = lines_.size();
    if (s.vertical == VerticalWrap::Truncate) {
        while (shown > 0 && blockHeight(shown) > s.rect.height + kWidthSlack) --shown;
    }
    const int align = static_cast<int>(s.alignment);
    static constexpr float kFrac[3] = {0.0f, 0.5f, 1.0f};
    // The alignment value counts row by row, three to a row: 5 gives column 2 and row 1, which is
    // the right edge at middle height.
    const float hFrac = kFrac[align % 3], vFrac = kFrac[align / 3];
    const float blockTop = s.rect.y + s.rect.height - (s.rect.height - blockHeight(shown)) * vFrac;

    for (size_t li = 0; li < lines_.size(); ++li) {
        TextLine& line = lines_[li];
        line.baseline = blockTop - ascent - static_cast<float>(li) * lineHeight_;
        if (li >= shown) continue;
        float pen = s.rect.x + (s.rect.width - line.width) * hFrac;
        // Walks the full range, trailing spaces included; they come after the visible glyphs and
        // so do not disturb them.
        for (size_t i = ranges[li].first; i < ranges[li].second; ++i) {
            const FontGlyph* g = items[i].glyph;
            if (g->visible) {
                PlacedGlyph pg;
                pg.codepoint = items[i].codepoint;
                pg.quad = {pen + g->left * k, line.baseline + (g->top - g->height) * k, g->width * k,
                           g->height * k};
                pg.uvMin = g->slot.uvMin;
                pg.uvMax = g->slot.uvMax;
                pg.texture = g->slot.page;
                pg.line = static_cast<int>(li);
                glyphs_.push_back(std::move(pg));
            }
            pen += items[i].advance;
        }
    }
    lines_.resize(shown);
}

}  // namespace eng
