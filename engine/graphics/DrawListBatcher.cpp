/*
 * Works in two passes: the first assigns each non-empty command to a group, and the second writes
 * each group's indices as one contiguous batch. Groups and batches point into the draw list, so it
 * must stay alive and unchanged while the batches are in use.
 */
#include "engine/graphics/DrawListBatcher.h"

#include <algorithm>

namespace eng {

bool DrawListBatcher::SameState(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.texture == b.texture && a.clip == b.clip && (!a.clip || a.clipRect == b.clipRect);
}

void DrawListBatcher::Build(const DrawList2D& list, size_t first) {
    used_ = 0;
    for (size_t c = first; c < list.commands.size(); ++c) {
        const UIDrawCommand& cmd = list.commands[c];
        if (cmd.indexCount == 0) continue;
        Vec2 lo(1e30f), hi(-1e30f);
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
            const Vec2& p = list.vertices[list.indices[i]].position;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Back through the draws so far, to the latest one this command may join; stop at anything it
        // overlaps (it must stay on top of that).
        Group* target = nullptr;
        // With 30 groups in use stop is 6, so groups 29 down to 6 are examined, which is 24 of
        // them.
        const size_t stop = used_ > kLookBack ? used_ - kLookBack : 0;
        for (size_t g = used_; g-- > stop;) {
            Group& group = groups_[g];
            // Tested before overlap because a joining command is drawn after everything already in
            // the group, so overlapping that group does no harm.
            if (SameState(*group.key, cmd)) {
                target = &group;
                break;
            }
            // The comparisons are strict, so pieces that merely share an edge do not block each
            // other.
            const bool overlaps =
                lo.x < group.hi.x && group.lo.x < hi.x && lo.y < group.hi.y && group.lo.y < hi.y;
            if (overlaps) break;
        }
        if (!target) {
            // The pointer is taken after the growth, because emplace_back may move the groups.
            if (used_ == groups_.size()) groups_.emplace_back();
            target = &groups_[used_++];
            target->key = &cmd;
            target->commands.clear();
            target->lo = lo;
            target->hi = hi;
        }
        target->commands.push_back(static_cast<uint32_t>(c));
        // The box may also cover empty space between its pieces; a false overlap costs a merge,
        // not the drawing order.
        target->lo = glm::min(target->lo, lo);
        target->hi = glm::max(target->hi, hi);
    }
    batches_.clear();
    indices_.clear();
    for (size_t g = 0; g < used_; ++g) {
        const Group& group = groups_[g];
        Batch b;
        b.texture = group.key->texture.get();
        b.source = group.key;
        b.firstIndex = static_cast<uint32_t>(indices_.size());
        for (uint32_t c : group.commands) {
            const UIDrawCommand& cmd = list.commands[c];
            indices_.insert(indices_.end(), list.indices.begin() + cmd.firstIndex,
                            list.indices.begin() + cmd.firstIndex + cmd.indexCount);
        }
        b.indexCount = static_cast<uint32_t>(indices_.size()) - b.firstIndex;
        batches_.push_back(b);
    }
}

}  // namespace eng
