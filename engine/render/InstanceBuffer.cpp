/*
 * Uploads instance data into one buffer and describes its layout to GL. EnableAttributes runs once
 * per vertex array, Bind before each draw.
 */
#include "engine/render/InstanceBuffer.h"

#include <cstdint>

namespace eng {

// 16 floats of model, 9 of normal and 4 of uvRect: the offsets in Bind assume no gaps.
static_assert(sizeof(InstanceData) == 29 * sizeof(float), "instance data must be tightly packed floats");

InstanceBuffer::InstanceBuffer(const GlFunctions& gl) : gl_(gl), buffer_(gl) {}

InstanceBuffer::~InstanceBuffer() = default;

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
    buffer_.Fill(GL_ARRAY_BUFFER, instances.size() * sizeof(InstanceData), instances.data());
}

void InstanceBuffer::EnableAttributes() const {
    for (GLuint i = 0; i < kAttributeCount; ++i) {
        gl_.EnableVertexAttribArray(kFirstAttribute + i);
        gl_.VertexAttribDivisor(kFirstAttribute + i, 1);
    }
}

void InstanceBuffer::Bind(size_t firstInstance) const {
    // Must come first: glVertexAttribPointer records the buffer bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // Offsets are in bytes and an instance takes 116: instance 2 starts at 232, its normal matrix
    // at 296 and its uv rectangle at 332.
    const uintptr_t base = firstInstance * sizeof(InstanceData);
    for (GLuint col = 0; col < 4; ++col) {
        gl_.VertexAttribPointer(kFirstAttribute + col, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + col * sizeof(Vec4)));
    }
    const uintptr_t normalBase = base + sizeof(Mat4);
    for (GLuint col = 0; col < 3; ++col) {
        gl_.VertexAttribPointer(kFirstAttribute + 4 + col, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(normalBase + col * sizeof(Vec3)));
    }
    gl_.VertexAttribPointer(kFirstAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(normalBase + sizeof(glm::mat3)));
}

}  // namespace eng
