#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/GlFunctions.h"

namespace eng {

// A buffer refilled every frame. Its storage only grows; each fill orphans it (the driver need not wait
// for draws still reading the old contents) and writes the data with sub-data calls. A threaded GL
// driver queues such a write, where a buffer-data call with a large payload makes it wait for its
// thread to catch up.
//
// A fill with the bytes the buffer already holds sends nothing (a heap at rest uploads the same
// instances frame after frame), and an empty fill leaves the contents as they are: nothing is drawn
// from it, and the next fill may find them unchanged.
class StreamBuffer {
public:
    explicit StreamBuffer(const GlFunctions& gl);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer to `target` and makes it hold `bytes` of `data` (null: undefined contents of that
    // size).
    void Fill(GLenum target, size_t bytes, const void* data);
    GLuint Id() const { return id_; }
    // Fills that had to send their bytes to the driver (for tests: an unchanged fill sends nothing).
    size_t Uploads() const { return uploads_; }

    // The largest sub-data call: Mesa's GL thread copies a call of up to 8 KB (with its header) into
    // its queue, one call a batch, and wakes its thread once a batch; larger calls make it wait.
    static constexpr size_t kPiece = 8 * 1024 - 256;

private:
    const GlFunctions& gl_;
    GLuint id_ = 0;
    size_t capacity_ = 0;
    std::vector<unsigned char> held_;  // what the buffer holds, as last filled
    bool known_ = false;               // held_ is what the buffer holds
    size_t uploads_ = 0;
};

}  // namespace eng
