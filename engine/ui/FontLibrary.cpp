/*
 * Finds a glyph for a code point across an ordered list of fonts and keeps the rendered results in
 * an atlas. Fonts are opened on first use by EnsureLoaded; FindGlyph then asks Map which font has
 * the character, and renders it once per font, glyph and pixel size. Mappings and glyph keys
 * contain positions in fonts_, so a change to that list has to go through ResetCaches. generation_
 * moves whenever the caches are reset or the text step changes.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace eng {

namespace {

std::vector<std::vector<FontFile>> DefaultGroups() {
    // A build that ships its fonts (the browser's) packs them cut down to the game's texts, in one folder.
    if (const char* dir = std::getenv("MELDHEAP_FONTS"); dir && *dir) {
        std::vector<std::vector<FontFile>> packed;
        for (const char* name : {"cjk.ttf", "latin.ttf"}) {
            const std::filesystem::path file = std::filesystem::path(dir) / name;
            std::error_code ec;
            // Each packed file forms a group of its own, so both are loaded, with cjk.ttf asked
            // first. The error_code overload makes a file that cannot be examined count as absent
            // instead of throwing.
            if (std::filesystem::exists(file, ec)) packed.push_back({{file.string(), 0}});
        }
        if (!packed.empty()) return packed;
        Log::Error(std::string("MELDHEAP_FONTS=") + dir +
                   " holds no cjk.ttf or latin.ttf; using the system's fonts");
    }
    // The entries of one group are alternatives, of which the first that opens is used; the order
    // of the groups is the order in which fonts are asked for a character.
    return {
        {{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
         {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0}},
        {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}},
    };
}

std::string CodepointName(char32_t cp) {
    char buf[16];
    // At least four digits are printed, so 'A' gives U+0041. Eight digits, the most a 32-bit value
    // needs, still fit the buffer.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// The glyph takes bits 0 to 31, the pixel size bits 40 to 55 and the font bits 56 to 63. Keys stay
// distinct for font positions below 256 and sizes from 0 to 65535.
uint64_t GlyphKey(int font, uint32_t glyph, int pixelSize) {
    return (static_cast<uint64_t>(font) << 56) | (static_cast<uint64_t>(pixelSize & 0xffff) << 40) | glyph;
}

}  // namespace

FontLibrary::FontLibrary(World&) : FontLibrary() {}

FontLibrary::FontLibrary() : groups_(DefaultGroups()) {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::Error("FreeType did not start; texts draw nothing");
        // A null library is what EnsureLoaded and AddFallback test before opening a font.
        library_ = nullptr;
    }
}

FontLibrary::~FontLibrary() {
    // The faces have to go first: FT_Done_FreeType also frees the faces still open in the library,
    // and each Font releases its own.
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

void FontLibrary::ResetCaches() {
    mappings_.clear();
    glyphs_.clear();
    reportedMissing_.clear();
    ++generation_;
}

void FontLibrary::SetTextStep(float step) {
    // A step of 2.5 is held to 2, and NaN or infinity becomes 1. NaN differs from everything, so
    // it is logged as well.
    const float held = std::isfinite(step) ? std::clamp(step, 1.0f, 2.0f) : 1.0f;
    if (held != step) Log::Error("text step " + std::to_string(step) + " held to " + std::to_string(held));
    if (held == textStep_) return;
    textStep_ = held;
    ++generation_;
}

void FontLibrary::SetFontGroups(std::vector<std::vector<FontFile>> groups) {
    groups_ = std::move(groups);
    fonts_.clear();
    // The new groups are opened at the next use, not here. Fonts added through AddFallback are
    // dropped with the rest.
    loaded_ = false;
    ResetCaches();
}

bool FontLibrary::AddFallback(const FontFile& file) {
    // Loading the groups first puts the fallback behind them; otherwise it would sit in front and
    // be asked first.
    EnsureLoaded();
    if (!library_) return false;
    auto font = Font::Open(library_, file.path, file.faceIndex);
    if (!font) {
        Log::Error("font not found or unreadable: " + file.path);
        return false;
    }
    fonts_.push_back(std::move(font));
    ResetCaches();
    return true;
}

void FontLibrary::EnsureLoaded() {
    if (loaded_) return;
    // Set before the attempt, so a failed load is neither repeated nor logged again on each call.
    loaded_ = true;
    if (!library_) return;
    std::string tried;
    for (const auto& group : groups_) {
        for (const FontFile& file : group) {
            tried += (tried.empty() ? "" : ", ") + file.path;
            if (auto font = Font::Open(library_, file.path, file.faceIndex)) {
                fonts_.push_back(std::move(font));
                // One font per group is enough; the remaining files are alternatives to it.
                break;
            }
        }
    }
    if (fonts_.empty()) Log::Error("no font found (tried " + tried + "); texts draw nothing");
}

bool FontLibrary::HasFonts() {
    EnsureLoaded();
    return !fonts_.empty();
}

std::vector<std::string> FontLibrary::FontPaths() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& f : fonts_) out.push_back(f->Path());
    return out;
}

// The first font with a nonzero glyph index wins. Misses are stored too, so a character no font
// has is searched for once until the caches are reset.
FontLibrary::Mapping FontLibrary::Map(char32_t codepoint) {
    if (auto it = mappings_.find(codepoint); it != mappings_.end()) return it->second;
    Mapping m;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (const uint32_t g = fonts_[i]->GlyphIndex(codepoint)) {
            m = {static_cast<int>(i), g};
            break;
        }
    }
    // With no fonts at all nothing is logged here, as EnsureLoaded has already reported it.
    if (m.font < 0 && !fonts_.empty() && reportedMissing_.insert(codepoint).second)
        Log::Error("no font has " + CodepointName(codepoint) + "; it is not drawn");
    mappings_.emplace(codepoint, m);
    return m;
}

// Returns null when no font has the character. Otherwise the pointer leads into glyphs_, so it
// must not be kept across ResetCaches.
const FontGlyph* FontLibrary::FindGlyph(char32_t codepoint, int pixelSize) {
    EnsureLoaded();
    const Mapping m = Map(codepoint);
    if (m.font < 0) return nullptr;
    const uint64_t key = GlyphKey(m.font, m.glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    FontGlyph glyph;
    GlyphBitmap bm;
    // A glyph that fails to render is stored empty as well, so the failure is logged once and not
    // tried again at that size.
    if (!fonts_[static_cast<size_t>(m.font)]->Render(m.glyph, pixelSize, bm)) {
        Log::Error("font could not render " + CodepointName(codepoint) + " at " + std::to_string(pixelSize) +
                   " px");
    } else {
        glyph.advance = bm.advance;
        glyph.left = static_cast<float>(bm.left);
        glyph.top = static_cast<float>(bm.top);
        glyph.width = static_cast<float>(bm.width);
        glyph.height = static_cast<float>(bm.height);
        // A space has no pixels and skips the atlas, but keeps its advance. The pixels belong to
        // the font, so they are handed over before it renders again.
        glyph.visible =
            bm.width > 0 && bm.height > 0 && atlas_.Add(bm.pixels, bm.width, bm.height, bm.pitch, glyph.slot);
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

FontMetrics FontLibrary::Metrics(int pixelSize) {
    EnsureLoaded();
    // The first font alone sets the line metrics, so characters taken from later fonts do not
    // change them.
    return fonts_.empty() ? FontMetrics{} : fonts_.front()->Metrics(pixelSize);
}

}  // namespace eng
