#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/StreamBuffer.h"

namespace eng {

// Per-instance data of an instanced mesh draw: the model matrix, the matrix for normals and the uv
// rectangle (offset xy, scale zw) of a uv variant.
struct InstanceData {
    Mat4 model{1};
    glm::mat3 normal{1};
    Vec4 uvRect{0, 0, 1, 1};
};

// One stream of instance data shared by every mesh draw of a pass. Attribute slots 3..6 hold the model
// matrix, 7..9 the normal matrix, 10 the uv rectangle; a mesh's vertex array enables them once, and Bind
// points them at the first instance of the next draw (GL 3.3 / ES 3.0 have no base instance).
class InstanceBuffer {
public:
    static constexpr GLuint kFirstAttribute = 3;
    static constexpr GLuint kAttributeCount = 8;

    explicit InstanceBuffer(const GlFunctions& gl);
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(const std::vector<InstanceData>& instances);
    // With the mesh's vertex array bound: the instance attributes start at `firstInstance`.
    void Bind(size_t firstInstance) const;
    // Called once for a new vertex array (bound): enables the instance slots with divisor 1.
    void EnableAttributes() const;

private:
    const GlFunctions& gl_;
    StreamBuffer buffer_;
};

}  // namespace eng
