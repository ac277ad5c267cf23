/*
 * Builds a mesh as flat vertex and index arrays cut into runs, where the last run is the open one
 * and a texture change opens the next at the current array ends.
 */
#include "engine/ui/UIMesh.h"

namespace eng {

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
}

void UIMesh::StartRun(const TexturePtr& texture) {
    UIMeshRun run;
    run.texture = texture;
    run.firstVertex = static_cast<uint32_t>(vertices.size());
    run.firstIndex = static_cast<uint32_t>(indices.size());
    runs.push_back(run);
}

void UIMesh::SetTexture(const TexturePtr& texture) {
    if (runs.empty() || runs.back().texture != texture) StartRun(texture);
}

uint32_t UIMesh::AddVertex(const UIVertex& v) {
    if (runs.empty()) StartRun(nullptr);
    vertices.push_back(v);
    // The count before the increment is the new vertex's index within its run, so numbering
    // restarts at 0 with every new run.
    return runs.back().vertexCount++;
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (runs.empty()) StartRun(nullptr);
    indices.insert(indices.end(), {a, b, c});
    runs.back().indexCount += 3;
}

void UIMesh::AddQuad(const UIVertex (&corners)[4]) {
    const uint32_t first = AddVertex(corners[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

}  // namespace eng
