#pragma once

#include <array>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

// The rules page of the level in play: one row per meld kind, shown exactly when the play view shows
// that kind's marker, the shown rows stacked from the top without gaps.
class RuleSheetItem : public eng::Component {
public:
    std::array<eng::SceneObject*, 4> rows{};  // by MATCH_TYPE
    float top = -250;                         // anchored y of the first shown row
    float pitch = 138;                        // distance between shown rows

    void OnEnable() override;
};
