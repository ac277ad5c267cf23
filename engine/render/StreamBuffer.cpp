#include "engine/render/StreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace eng {

StreamBuffer::StreamBuffer(const GlFunctions& gl) : gl_(gl) {
    gl_.GenBuffers(1, &id_);
}

StreamBuffer::~StreamBuffer() {
    gl_.DeleteBuffers(1, &id_);
}

void StreamBuffer::Fill(GLenum target, size_t bytes, const void* data) {
    gl_.BindBuffer(target, id_);
    if (bytes == 0) return;
    const auto* bytesIn = static_cast<const unsigned char*>(data);
    if (data && known_ && held_.size() == bytes && std::memcmp(held_.data(), bytesIn, bytes) == 0) return;
    ++uploads_;
    // Grown by half again at a time: a heap that gains a few tiles does not reallocate every frame.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ + capacity_ / 2);
    gl_.BufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    known_ = data != nullptr;
    if (!data) return;
    held_.assign(bytesIn, bytesIn + bytes);
    // In pieces a threaded driver copies into its queue instead of waiting for its thread.
    for (size_t at = 0; at < bytes; at += kPiece)
        gl_.BufferSubData(target, static_cast<GLintptr>(at),
                          static_cast<GLsizeiptr>(std::min(kPiece, bytes - at)), bytesIn + at);
}

}  // namespace eng
