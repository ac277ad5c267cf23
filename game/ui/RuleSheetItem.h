#pragma once

#include <array>

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

// The rules page of the level in play: one row per meld kind, shown exactly when the play view shows
// that kind's marker, the shown rows stacked from the top without gaps, and the card as tall as its
// rows need.
class RuleSheetItem : public eng::Component {
public:
    std::array<eng::SceneObject*, 4> rows{};  // by MATCH_TYPE
    float top = -250;                         // anchored y of the first shown row
    float pitch = 138;                        // distance between shown rows
    eng::RectTransform* card = nullptr;       // the card the rows stand on
    float cardHeight = 1080;                  // its height with every row shown

    void OnEnable() override;
};
