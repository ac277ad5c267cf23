#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/DrawList2D.h"

namespace eng {

// A run of a mesh drawn with one texture; indices are relative to the run's first vertex.
struct UIMeshRun {
    TexturePtr texture;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The geometry of one graphic in its RectTransform's local space (x, y in canvas units). Made again
// every frame by Graphic::PopulateMesh, then changed by mesh effects (Shadow, Outline).
class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIMeshRun> runs;

    void Clear();
    // What follows is drawn with `texture` (none: plain colour); starts a run unless the last has it.
    void SetTexture(const TexturePtr& texture);
    // Returns the index of the vertex within the current run, for AddTriangle.
    uint32_t AddVertex(const UIVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex (&corners)[4]);
    // Appends a copy of `source`'s runs, moved by offset; colour(v) gives each copied vertex's colour.
    template <class ColorFn>
    void AppendCopy(const UIMesh& source, const Vec2& offset, ColorFn colour) {
        for (const UIMeshRun& run : source.runs) {
            StartRun(run.texture);
            for (uint32_t i = 0; i < run.vertexCount; ++i) {
                UIVertex v = source.vertices[run.firstVertex + i];
                v.position += offset;
                v.color = colour(v.color);
                AddVertex(v);
            }
            for (uint32_t i = 0; i < run.indexCount; ++i)
                indices.push_back(source.indices[run.firstIndex + i]);
            runs.back().indexCount += run.indexCount;
        }
    }
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    void StartRun(const TexturePtr& texture);
};

}  // namespace eng
