#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace eng {

// Interface geometry for one frame, in screen pixels (origin bottom-left, y up), drawn in order over
// the 3D scene. The canvas fills it; the renderer only uploads and draws it. Commands that share a
// texture and clip rectangle are merged into one batch by whoever appends them.
struct UIVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color = Color::White();
};

struct UIDrawCommand {
    TexturePtr texture;  // none: plain colour (the renderer binds a white texel)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Vec4 clipRect{0};  // x, y, width, height in screen pixels when clip is set
};

class DrawList2D {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends triangles (indices relative to the first of `verts`), merging with the last command when
    // texture and clip match.
    void Add(const TexturePtr& texture, const UIVertex* verts, size_t vertexCount, const uint32_t* idx,
             size_t indexCount, bool clip = false, const Vec4& clipRect = Vec4(0));
    // A quad from corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const TexturePtr& texture, const UIVertex (&corners)[4], bool clip = false,
                 const Vec4& clipRect = Vec4(0));
};

}  // namespace eng
