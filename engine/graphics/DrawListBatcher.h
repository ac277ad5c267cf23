#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/DrawList2D.h"

namespace eng {

// Regroups a frame's interface commands into few draws: a command joins an earlier draw with its texture
// and clip rectangle when nothing drawn in between overlaps it, so what ends up on screen is the same
// (overlapping pieces keep their order). The indices are rewritten in the new order; the vertices stay.
// Keep one batcher and reuse it: it keeps its buffers between frames.
class DrawListBatcher {
public:
    struct Batch {
        const Texture* texture = nullptr;  // identity only; the command's TexturePtr is in `source`
        const UIDrawCommand* source = nullptr;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // How many draws back a command may travel: enough for a screen of labels over panels, bounded so a
    // frame stays linear in its commands.
    static constexpr size_t kLookBack = 24;

    // The commands from `first` on.
    void Build(const DrawList2D& list, size_t first = 0);
    const std::vector<Batch>& Batches() const { return batches_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

private:
    struct Group {
        const UIDrawCommand* key = nullptr;  // texture and clip of the group
        Vec2 lo{0}, hi{0};                   // screen bounds of everything in it
        std::vector<uint32_t> commands;      // in drawing order
    };
    static bool SameState(const UIDrawCommand& a, const UIDrawCommand& b);

    std::vector<Group> groups_;
    size_t used_ = 0;  // groups_ in use this frame (the rest keep their storage)
    std::vector<Batch> batches_;
    std::vector<uint32_t> indices_;
};

}  // namespace eng
