#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Service.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

struct FT_LibraryRec_;

namespace eng {

class World;

struct FontFile {
    std::string path;
    int faceIndex = 0;
};

// A glyph ready for layout: metrics in pixels at the size it was rendered at, and its atlas place.
struct FontGlyph {
    float advance = 0;
    float left = 0, top = 0;  // bitmap offset from the pen and the baseline (y up)
    float width = 0, height = 0;
    bool visible = false;  // has pixels (spaces do not)
    AtlasSlot slot;
};

// The World's fonts and glyph atlas. The fonts form a fallback chain: a code point is drawn with the
// first font that has it. By default the chain is a CJK font (WenQuanYi Micro Hei, else Droid Sans
// Fallback) followed by a Latin one (Noto Sans, else DejaVu Sans); the files are opened on first use.
// A code point that no font has is logged once and not drawn; with no font at all one line is logged
// and every text draws nothing.
class FontLibrary : public Service {
public:
    explicit FontLibrary(World&);
    // A library of its own, outside any World (art painted on a worker thread).
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces the chain: from each group the first file that opens joins it. Texts lay out again.
    void SetFontGroups(std::vector<std::vector<FontFile>> groups);
    // Appends one font to the end of the chain (symbols, say); false when it does not open.
    bool AddFallback(const FontFile& file);
    bool HasFonts();
    // Paths of the fonts in the chain, in order.
    std::vector<std::string> FontPaths();

    // Null when no font has the code point.
    const FontGlyph* FindGlyph(char32_t codepoint, int pixelSize);
    // Metrics of the first font of the chain; zeros when there is none.
    FontMetrics Metrics(int pixelSize);
    GlyphAtlas& Atlas() { return atlas_; }
    // Changes whenever the chain or the text step changes, so cached layouts can tell.
    uint32_t Generation() const { return generation_; }

    // Every Text drawn with this library is this many times its own size, as far as it still fits its
    // rectangle and never below its own size (a player's larger text). 1 by default; held to 1..2.
    void SetTextStep(float step);
    float TextStep() const { return textStep_; }

private:
    struct Mapping {
        int font = -1;
        uint32_t glyph = 0;
    };
    void EnsureLoaded();
    Mapping Map(char32_t codepoint);
    void ResetCaches();

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::vector<FontFile>> groups_;
    std::vector<std::unique_ptr<Font>> fonts_;
    bool loaded_ = false;
    std::unordered_map<char32_t, Mapping> mappings_;
    std::unordered_map<uint64_t, FontGlyph> glyphs_;
    std::unordered_set<char32_t> reportedMissing_;
    GlyphAtlas atlas_;
    float textStep_ = 1;
    uint32_t generation_ = 1;
};

}  // namespace eng
