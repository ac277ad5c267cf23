/*
 * Places the active children that have a RectTransform in centred rows, recomputing every position
 * on each call so that a hidden child leaves no gap.
 */
#include "game/ui/GridFlowItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void GridFlowItem::Arrange() {
    std::vector<eng::RectTransform*>& shown = shown_;
    shown.clear();
    for (eng::Transform* child : GetTransform().Children())
        if (child->Owner().ActiveSelf())
            if (auto* rt = eng::RectTransform::Of(child)) shown.push_back(rt);
    const int cols = std::max(1, columns);
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        const int row = i / cols;
        // The last row may be short: with 5 children in 2 columns it holds 1, which lands at x 0,
        // while full rows use -180 and 180 at the default sizes.
        const int inRow = std::min(cols, n - row * cols);
        const int col = i % cols;
        const float x =
            (static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * (cell.x + spacing.x);
        const float y = -cell.y * 0.5f - static_cast<float>(row) * (cell.y + spacing.y);
        eng::RectTransform* rt = shown[static_cast<size_t>(i)];
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot(eng::Vec2(0.5f));
        rt->SetAnchoredPosition({x, y});
    }
}
