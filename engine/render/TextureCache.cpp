/*
 * Keeps one GL texture for each live CPU texture handed to it and refreshes that copy when its
 * source changes. Get is the way in: it finds or creates the entry, compares owner, version and
 * smoothing with what was last uploaded, and calls Upload on a difference. Upload fills level 0,
 * sets the filter, builds the smaller levels for smooth textures and scans alpha for the flags.
 * Entries hold weak references, so the cache keeps no texture alive; Sweep has to run for dead
 * entries to give back their GL names.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Compares control blocks, not addresses. A new texture can be allocated where a freed one stood
// and so hit its map key; the stored weak pointer keeps the old control block distinct, so the two
// still differ.
bool SameOwner(const std::weak_ptr<Texture>& a, const TexturePtr& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Acts on the texture currently bound. The smooth minifying filter needs a complete mipmap chain,
// down to 1 x 1, or the texture is incomplete.
void SetFilter(const GlFunctions& gl, bool smooth) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

TextureCache::TextureCache(const GlFunctions& gl) : gl_(gl) {
    gl_.GenTextures(1, &white_.id);
    gl_.BindTexture(GL_TEXTURE_2D, white_.id);
    // Sampled the way the pictures are (2 x 2 with its mipmap, smooth): a software rasteriser compiles
    // a shader for every kind of texture it meets, and plain colours then need none of their own.
    const std::vector<uint8_t> texels(4 * 4, 255);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    gl_.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    SetFilter(gl_, true);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) gl_.DeleteTextures(1, &e.gpu.id);
    gl_.DeleteTextures(1, &white_.id);
}

// The reference stays good while other entries are added, until Sweep erases this one. A call that
// uploads leaves this texture bound on the active unit.
const GpuTexture& TextureCache::Get(const TexturePtr& texture) {
    if (!texture) return white_;
    auto [it, inserted] = entries_.try_emplace(texture.get());
    Entry& e = it->second;
    if (inserted || !SameOwner(e.texture, texture) || e.version != texture->Version() ||
        e.smooth != texture->Smooth()) {
        e.texture = texture;
        Upload(*texture, e);
    }
    return e.gpu;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            // The entry has no destructor that frees the GL name, so it is deleted before the
            // erase loses it.
            gl_.DeleteTextures(1, &it->second.gpu.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::UploadMipmaps(const Texture& tex) {
    // Made here rather than by glGenerateMipmap: a software rasteriser renders those levels with a
    // shader it first has to compile, a stall of its own on the first frame. Each level is the 2 x 2
    // average of the one above (the last row or column of an odd size counted again).
    int w = tex.Width(), h = tex.Height();
    const uint8_t* src = tex.Pixels().data();
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        // Two buffers take turns because src points into the level made just before: level 2 reads
        // mipA_ while writing mipB_.
        std::vector<uint8_t>& dst = level % 2 ? mipA_ : mipB_;
        dst.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
        const size_t stride = static_cast<size_t>(w) * 4;
        for (int y = 0; y < nh; ++y) {
            const uint8_t* r0 = src + static_cast<size_t>(std::min(2 * y, h - 1)) * stride;
            // The clamp matters once a side is down to 1: for 4 x 1, both source rows are row 0.
            const uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * stride;
            uint8_t* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(nw) * 4;
            for (int x = 0; x < nw; ++x) {
                const size_t a = static_cast<size_t>(std::min(2 * x, w - 1)) * 4;
                const size_t b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * 4;
                for (size_t k = 0; k < 4; ++k)
                    out[k] = static_cast<uint8_t>((r0[a + k] + r0[b + k] + r1[a + k] + r1[b + k] + 2) / 4);
                out += 4;
            }
        }
        gl_.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, dst.data());
        src = dst.data();
        w = nw;
        h = nh;
    }
}

void TextureCache::Upload(const Texture& tex, Entry& e) {
    // Recorded before the size check, so mismatched pixels are reported once per version, not on
    // every Get.
    e.version = tex.Version();
    e.smooth = tex.Smooth();
    if (!e.gpu.id) gl_.GenTextures(1, &e.gpu.id);
    gl_.BindTexture(GL_TEXTURE_2D, e.gpu.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& px = tex.Pixels();
    const size_t expected = static_cast<size_t>(tex.Width()) * static_cast<size_t>(tex.Height()) * 4;
    if (px.size() != expected) {
        Log::Error("texture '" + tex.Name() + "': " + std::to_string(px.size()) + " bytes of pixels for " +
                   std::to_string(tex.Width()) + "x" + std::to_string(tex.Height()) + " RGBA; drawn white");
        const uint8_t white[4] = {255, 255, 255, 255};
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        e.width = e.height = 1;
        e.gpu.holes = false;
        SetFilter(gl_, false);
        return;
    }
    // A new entry holds 0 x 0, so its first real upload allocates storage; later ones of the same
    // size overwrite it.
    if (e.width == tex.Width() && e.height == tex.Height()) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.Width(), tex.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                          px.data());
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.Width(), tex.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       px.data());
        e.width = tex.Width();
        e.height = tex.Height();
    }
    SetFilter(gl_, e.smooth);
    if (e.smooth) UploadMipmaps(tex);
    e.gpu.holes = false;
    e.gpu.opaque = true;
    // Alpha is every fourth byte. A value of 200 only clears opaque; 100 also sets holes, after
    // which neither flag can change, so the scan stops.
    for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] < 255) e.gpu.opaque = false;
        if (px[i] < 128) {
            e.gpu.holes = true;
            break;
        }
    }
}

}  // namespace eng
