#include "engine/render/StreamBuffer.h"

#include <algorithm>

namespace eng {

StreamBuffer::StreamBuffer(const GlFunctions& gl) : gl_(gl) {
    gl_.GenBuffers(1, &id_);
}

StreamBuffer::~StreamBuffer() {
    gl_.DeleteBuffers(1, &id_);
}

void StreamBuffer::Fill(GLenum target, size_t bytes, const void* data) {
    gl_.BindBuffer(target, id_);
    // Grown by half again at a time: a heap that gains a few tiles does not reallocate every frame.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ + capacity_ / 2);
    gl_.BufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (!data) return;
    // In pieces a threaded driver copies into its queue instead of waiting for its thread (its queued
    // commands are a few KB at most).
    const auto* bytesIn = static_cast<const unsigned char*>(data);
    for (size_t at = 0; at < bytes; at += kPiece)
        gl_.BufferSubData(target, static_cast<GLintptr>(at),
                          static_cast<GLsizeiptr>(std::min(kPiece, bytes - at)), bytesIn + at);
}

}  // namespace eng
