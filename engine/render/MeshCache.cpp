/*
 * Makes a vertex array and buffers for a mesh the first time it is asked for, and hands the same
 * copy back until the mesh's version changes. Get finds or adds the entry and calls Upload, which
 * checks the indices before it touches GL, so bad data ends as a count of zero that the passes
 * test before drawing. Entries hold weak pointers, by which Sweep finds the dead ones. Sweep and
 * the destructor delete GL objects, so the context has to be current for both.
 */
#include "engine/render/MeshCache.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/InstanceBuffer.h"

namespace eng {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are uploaded as they are");

namespace {
// Neither orders before the other: both share one control block. This works on an expired weak_ptr
// too, where lock() would give null.
bool SameOwner(const std::weak_ptr<Mesh>& a, const MeshPtr& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

MeshCache::MeshCache(const GlFunctions& gl, const InstanceBuffer& instances)
    : gl_(gl), instances_(instances) {}

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Release(entry.gpu);
}

const GpuMesh* MeshCache::Get(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    auto [it, inserted] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    // A dead mesh's address can be reused by a new one: the owner check tells them apart.
    if (inserted || !SameOwner(e.mesh, mesh) || e.version != mesh->Version()) {
        // Noted before Upload, so a mesh with bad data is checked and logged once per version, not
        // at every Get.
        e.mesh = mesh;
        e.version = mesh->Version();
        Upload(*mesh, e);
    }
    // Rehashing an unordered_map does not move its elements, so the pointer holds until Sweep
    // erases this entry.
    return &e.gpu;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) gl_.DeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) gl_.DeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) gl_.DeleteBuffers(1, &gpu.ibo);
    gpu = {};
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const auto& verts = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Each early return below leaves this zero, even when buffers of an earlier version are still
    // there.
    entry.gpu.indexCount = 0;
    for (uint32_t i : idx) {
        if (i >= verts.size()) {
            Log::Error("mesh '" + mesh.Name() + "': index " + std::to_string(i) + " is past its " +
                       std::to_string(verts.size()) + " vertices; not drawn");
            return;
        }
    }
    if (idx.size() % 3 != 0) {
        Log::Error("mesh '" + mesh.Name() + "': " + std::to_string(idx.size()) +
                   " indices is not whole triangles; not drawn");
        return;
    }
    if (idx.empty()) return;
    GpuMesh& g = entry.gpu;
    // A vertex array remembers the attribute layout and the index buffer, so a new version of the
    // mesh only replaces the buffers' contents.
    if (!g.vao) {
        gl_.GenVertexArrays(1, &g.vao);
        gl_.GenBuffers(1, &g.vbo);
        gl_.GenBuffers(1, &g.ibo);
        gl_.BindVertexArray(g.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        gl_.EnableVertexAttribArray(0);
        gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, position)));
        gl_.EnableVertexAttribArray(1);
        gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        instances_.EnableAttributes();
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        gl_.BindVertexArray(g.vao);
    }
    // The array buffer binding is not part of the vertex array, so both branches need it bound
    // here before BufferData.
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                   GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                   idx.data(), GL_STATIC_DRAW);
    // Unbound, so that a later index buffer binding does not end up in this mesh's vertex array.
    gl_.BindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(idx.size());
    g.boundsMin = mesh.BoundsMin();
    g.boundsMax = mesh.BoundsMax();
    g.uvPerTriangle = mesh.UvConstantPerTriangle();
}

}  // namespace eng
