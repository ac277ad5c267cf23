/*
 * Keeps a label as UTF-8 and as decoded code points, and turns it into textured quads. SetText
 * decodes at once, while layout waits until Layout() is called and finds that its key no longer
 * matches. Layout() may try several font sizes before the final build, and PopulateMesh reads the
 * glyphs that build placed. The preferred sizes are measured in a separate layout, so asking for
 * them leaves the cached one alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

bool Text::Key::operator==(const Key& o) const {
    const TextSettings &a = settings, &b = o.settings;
    // These are the inputs the cached layout depends on; a new setting that affects layout has to
    // be compared here, or changing it would leave the old glyphs. The version number stands in
    // for comparing the text. Colour is absent because PopulateMesh applies it afterwards.
    return textVersion == o.textVersion && bestFit == o.bestFit && minSize == o.minSize &&
           fontGeneration == o.fontGeneration && a.fontSize == b.fontSize &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.alignment == b.alignment && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.lineSpacing == b.lineSpacing && a.rect == b.rect;
}

void Text::SetText(std::string_view text) {
    // Setting the same text again returns before the version changes, so the cached layout
    // survives.
    if (text == text_) return;
    text_.assign(text);
    ++textVersion_;
    Decode();
}

void Text::Reserve(size_t bytes) {
    text_.reserve(bytes);
    // A code point takes at least one byte in UTF-8, so the byte count is enough room here too.
    codepoints_.reserve(bytes);
}

void Text::Decode() {
    bool invalid = false;
    DecodeUtf8Into(text_, codepoints_, &invalid);
    if (invalid) Log::Error("text on '" + GameObject().Name() + "' is not valid UTF-8; broken bytes skipped");
}

void Text::SetFontSize(int size) {
    if (size < 1) {
        Log::Error("font size " + std::to_string(size) + " on '" + GameObject().Name() + "' raised to 1");
        size = 1;
    }
    // No version bump is needed: the size reaches the key through CurrentSettings.
    fontSize_ = size;
}

FontLibrary& Text::Fonts() const {
    return GetWorld().GetService<FontLibrary>();
}

int Text::SteppedSize() const {
    const float step = Fonts().TextStep();
    // With a size of 32 and a step of 1.25 this gives 40; a step of 1 or less leaves the size as
    // set.
    return step > 1 ? static_cast<int>(std::lround(static_cast<float>(fontSize_) * step)) : fontSize_;
}

TextSettings Text::CurrentSettings() const {
    TextSettings s;
    s.fontSize = static_cast<float>(SteppedSize());
    const Canvas* canvas = GetCanvas();
    s.pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    s.alignment = alignment;
    s.horizontal = horizontalOverflow;
    s.vertical = verticalOverflow;
    s.lineSpacing = lineSpacing;
    if (const RectTransform* rt = GetRectTransform()) s.rect = rt->Rect();
    return s;
}

const TextLayout& Text::Layout() {
    Key key{textVersion_, CurrentSettings(), bestFit, bestFitMinSize, Fonts().Generation()};
    if (laidOut_ && key == key_) return layout_;
    FontLibrary& fonts = Fonts();
    TextSettings s = key.settings;
    const int stepped = static_cast<int>(s.fontSize);
    appliedSize_ = stepped;
    // A text grown by the library's step keeps to its rectangle and to its lines, down to its own size.
    if (bestFit || stepped > fontSize_) {
        size_t lines = std::numeric_limits<size_t>::max();
        // Counts the lines at the label's own size, so that growth cannot wrap the text onto more.
        // Vertical overflow is forced because Truncate would drop lines from the count.
        if (stepped > fontSize_) {
            TextSettings own = s;
            own.fontSize = static_cast<float>(fontSize_);
            own.vertical = VerticalWrap::Overflow;
            layout_.Build(codepoints_, own, fonts);
            lines = layout_.Lines().size();
        }
        // The largest size in [min, stepped size] whose lines fit the rectangle without a word cut in two.
        // One line fits however tall the rectangle is, up to the label's own size: a box is often drawn a
        // little under its font; grown past it, it must fit.
        auto fits = [&](int size) {
            TextSettings trial = s;
            trial.fontSize = static_cast<float>(size);
            trial.vertical = VerticalWrap::Overflow;
            layout_.Build(codepoints_, trial, fonts);
            const bool oneLine = layout_.Lines().size() <= 1 && size <= fontSize_;
            const bool tallEnough = oneLine || layout_.Height() <= s.rect.height + 1e-3f;
            return tallEnough && layout_.Width() <= s.rect.width + 1e-3f && !layout_.CutWord() &&
                   layout_.Lines().size() <= lines;
        };
        // Without best fit the search stops at the label's own size; with it, the minimum is held
        // between 1 and the stepped size.
        int lo = bestFit ? std::min(std::max(1, bestFitMinSize), stepped) : fontSize_, hi = stepped;
        if (!fits(hi)) {
            while (lo < hi) {
                // Rounds up so that the range shrinks when hi is lo + 1: for 10 and 11 mid is 11,
                // where rounding down would give 10 and loop forever if 10 fits. The lower limit
                // is not tested itself, so it is the answer when nothing larger fits.
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid)) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
            appliedSize_ = lo;
        }
        s.fontSize = static_cast<float>(appliedSize_);
    }
    // The caller's vertical setting returns here, so truncation acts on the chosen size only.
    layout_.Build(codepoints_, s, fonts);
    // The key holds the stepped size, not the fitted one, so the next call compares like with like
    // and does not search again.
    key_ = key;
    laidOut_ = true;
    return layout_;
}

int Text::AppliedFontSize() {
    Layout();
    return appliedSize_;
}

float Text::PreferredWidth() {
    // Measures at the stepped size, before any best-fit shrinking.
    TextSettings s = CurrentSettings();
    s.horizontal = HorizontalWrap::Overflow;
    s.vertical = VerticalWrap::Overflow;
    TextLayout probe;
    probe.Build(codepoints_, s, Fonts());
    return probe.Width();
}

float Text::PreferredHeight() {
    TextSettings s = CurrentSettings();
    s.vertical = VerticalWrap::Overflow;
    TextLayout probe;
    probe.Build(codepoints_, s, Fonts());
    return probe.Height();
}

void Text::PopulateMesh(UIMesh& mesh) {
    const TextLayout& layout = Layout();
    // Grouped by atlas page so a text costs one run per page.
    std::vector<const TexturePtr*> pages;
    for (const PlacedGlyph& g : layout.Glyphs())
        if (std::none_of(pages.begin(), pages.end(), [&](const TexturePtr* p) { return *p == g.texture; }))
            pages.push_back(&g.texture);
    for (const TexturePtr* page : pages) {
        mesh.SetTexture(*page);
        for (const PlacedGlyph& g : layout.Glyphs()) {
            if (g.texture != *page) continue;
            const Vec2 lo = g.quad.Min(), hi = g.quad.Max();
            // The top edge of the quad takes uvMin.y and the bottom edge uvMax.y, as y runs
            // upwards on the canvas.
            const UIVertex q[4] = {{{lo.x, lo.y}, {g.uvMin.x, g.uvMax.y}, color_},
                                   {{lo.x, hi.y}, {g.uvMin.x, g.uvMin.y}, color_},
                                   {{hi.x, hi.y}, {g.uvMax.x, g.uvMin.y}, color_},
                                   {{hi.x, lo.y}, {g.uvMax.x, g.uvMax.y}, color_}};
            mesh.AddQuad(q);
        }
    }
}

}  // namespace eng
