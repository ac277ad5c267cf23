#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/SceneCollector.h"

namespace eng {

// Consecutive items that share mesh (and, unless ignored, material) become one instanced draw.
struct DrawRun {
    const DrawItem* first = nullptr;  // mesh and material of the run
    size_t firstInstance = 0;
    size_t count = 0;
};

// Turns an ordered list of items into runs and their instance data. The caller orders the items (by
// material and mesh for opaque passes, back to front for transparent ones); only neighbours merge.
class DrawBatches {
public:
    void Build(const std::vector<const DrawItem*>& ordered, bool ignoreMaterial);
    // Reorders whole runs by the key of their first item, smallest first (front to back for early depth
    // rejection when items within a run are sorted the same way).
    template <class Key>
    void SortRuns(Key key) {
        std::stable_sort(runs_.begin(), runs_.end(),
                         [&](const DrawRun& a, const DrawRun& b) { return key(a.first) < key(b.first); });
    }
    const std::vector<DrawRun>& Runs() const { return runs_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }

private:
    std::vector<DrawRun> runs_;
    std::vector<InstanceData> instances_;
};

}  // namespace eng
