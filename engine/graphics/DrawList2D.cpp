/*
 * Collects geometry in one shared vertex and index buffer, with commands that each cover a
 * contiguous run of indices.
 */
#include "engine/graphics/DrawList2D.h"

namespace eng {

void DrawList2D::Add(const TexturePtr& texture, const UIVertex* verts, size_t vertexCount,
                     const uint32_t* idx, size_t indexCount, bool clip, const Vec4& clipRect) {
    if (vertexCount == 0 || indexCount == 0) return;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    const uint32_t first = static_cast<uint32_t>(indices.size());
    // Makes the indices absolute: a quad added after 4 vertices turns 0, 1, 2, 0, 2, 3 into 4, 5,
    // 6, 4, 6, 7.
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    if (!commands.empty()) {
        UIDrawCommand& last = commands.back();
        // Only the last command is a candidate, since joining an earlier one would change the
        // drawing order. The clip rectangle matters only when clipping is on.
        if (last.texture == texture && last.clip == clip && (!clip || last.clipRect == clipRect) &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += static_cast<uint32_t>(indexCount);
            return;
        }
    }
    commands.push_back({texture, first, static_cast<uint32_t>(indexCount), clip, clipRect});
}

void DrawList2D::AddQuad(const TexturePtr& texture, const UIVertex (&corners)[4], bool clip,
                         const Vec4& clipRect) {
    static constexpr uint32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, corners, 4, kIdx, 6, clip, clipRect);
}

}  // namespace eng
