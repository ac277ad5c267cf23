/*
 * Walks the items once, extending the last run or starting another, and appends one instance per
 * item.
 */
#include "engine/render/DrawBatches.h"

namespace eng {

void DrawBatches::Build(const std::vector<const DrawItem*>& ordered, bool ignoreMaterial) {
    runs_.clear();
    instances_.clear();
    for (const DrawItem* item : ordered) {
        // Meshes A, A, B give runs (first 0, count 2) and (first 2, count 1).
        const bool joins = !runs_.empty() && runs_.back().first->mesh->get() == item->mesh->get() &&
                           (ignoreMaterial || runs_.back().first->material == item->material);
        if (joins) {
            ++runs_.back().count;
        } else {
            runs_.push_back({item, instances_.size(), 1});
        }
        instances_.push_back({item->model, item->normal, item->uvRect});
    }
}

}  // namespace eng
