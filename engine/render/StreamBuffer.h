#pragma once

#include <cstddef>

#include "engine/render/GlFunctions.h"

namespace eng {

// A buffer refilled every frame. Its storage only grows; each fill orphans it (the driver need not wait
// for draws still reading the old contents) and writes the data with a sub-data call. A threaded GL
// driver queues such a write, where a buffer-data call with a large payload makes it wait for its
// thread to catch up.
class StreamBuffer {
public:
    explicit StreamBuffer(const GlFunctions& gl);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer to `target` and fills it with `bytes` of `data`.
    void Fill(GLenum target, size_t bytes, const void* data);
    GLuint Id() const { return id_; }

private:
    static constexpr size_t kPiece = 4096;
    const GlFunctions& gl_;
    GLuint id_ = 0;
    size_t capacity_ = 0;
};

}  // namespace eng
