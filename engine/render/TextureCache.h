#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/render/GlFunctions.h"

namespace eng {

// A texture on the GPU. `holes`: some texel is less than half opaque, so an opaque surface using it
// must cut those texels out. `opaque`: every texel is fully opaque.
struct GpuTexture {
    GLuint id = 0;
    bool holes = false;
    bool opaque = true;
};

// GPU copies of textures, keyed by the texture's identity: uploaded on first use and again when Version()
// or Smooth() changes; Sweep releases the copies of textures that no longer exist. Texture rows are
// uploaded top row first, so v = 0 samples the top of the picture. Smooth: linear filter with mipmaps;
// otherwise nearest. Edges clamp.
class TextureCache {
public:
    explicit TextureCache(const GlFunctions& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A null texture gives the white texel.
    const GpuTexture& Get(const TexturePtr& texture);
    const GpuTexture& White() const { return white_; }
    void Sweep();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint32_t version = 0;
        bool smooth = false;
        int width = 0, height = 0;
        GpuTexture gpu;
    };
    void Upload(const Texture& texture, Entry& entry);
    void UploadMipmaps(const Texture& texture);

    const GlFunctions& gl_;
    GpuTexture white_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<uint8_t> mipA_, mipB_;  // the levels being made, kept for the next upload
};

}  // namespace eng
