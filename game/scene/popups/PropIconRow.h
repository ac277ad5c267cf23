#pragma once

#include <array>

#include "engine/core/Math.h"

namespace eng {
class SceneObject;
class Text;
class Transform;
}  // namespace eng
class UiKit;

// A row of the four props, each on its own card with its amount under it ("x2"). The cards that are
// shown close up, centred, so a reward of two props shows two cards side by side.
struct PropIconRow {
    eng::SceneObject* row = nullptr;
    std::array<eng::SceneObject*, 4> cards{};
    std::array<eng::Text*, 4> amounts{};

    // The row's centre `y` below the top of `parent`; `amounts` written as the cards' texts.
    static PropIconRow Build(UiKit& kit, eng::Transform& parent, float y, const std::array<int, 4>& amounts,
                             float card = 150);
};
