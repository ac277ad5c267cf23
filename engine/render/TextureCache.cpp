#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
bool SameOwner(const std::weak_ptr<Texture>& a, const TexturePtr& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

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
    const uint8_t texel[4] = {255, 255, 255, 255};
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    SetFilter(gl_, false);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) gl_.DeleteTextures(1, &e.gpu.id);
    gl_.DeleteTextures(1, &white_.id);
}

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
            gl_.DeleteTextures(1, &it->second.gpu.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Upload(const Texture& tex, Entry& e) {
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
    if (e.smooth) gl_.GenerateMipmap(GL_TEXTURE_2D);
    e.gpu.holes = false;
    for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] < 128) {
            e.gpu.holes = true;
            break;
        }
    }
}

}  // namespace eng
