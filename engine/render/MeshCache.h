#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/Mesh.h"
#include "engine/render/GlFunctions.h"

namespace eng {

class InstanceBuffer;

// A mesh on the GPU: vertex array (mesh attributes 0..2 plus the instance slots), vertex and index buffer.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;  // zero: nothing to draw
    Vec3 boundsMin{0};       // local bounds of the vertices
    Vec3 boundsMax{0};
    bool uvPerTriangle = false;  // Mesh::UvConstantPerTriangle
};

// GPU copies of meshes, keyed by the mesh's identity. A copy is made on first use and remade when the
// mesh's Version() changes; Sweep releases the copies of meshes that no longer exist, so objects that
// come and go leave nothing behind. The cache holds no reference that keeps a mesh alive.
class MeshCache {
public:
    MeshCache(const GlFunctions& gl, const InstanceBuffer& instances);
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Never null for a non-null mesh; a mesh with bad data comes back empty (indexCount 0) and is logged.
    const GpuMesh* Get(const MeshPtr& mesh);
    void Sweep();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint32_t version = 0;
        GpuMesh gpu;
    };
    void Upload(const Mesh& mesh, Entry& entry);
    void Release(GpuMesh& gpu);

    const GlFunctions& gl_;
    const InstanceBuffer& instances_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
