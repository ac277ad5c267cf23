#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"

namespace eng {
class Transform;
}  // namespace eng
class RankItem;
class UiKit;

// The rows of the two rank lists: one look for the level list and the score list, whose rows add a
// time column. The columns of a header line up with those of its rows.
namespace RankRows {

struct Style {
    float width = 800;
    float height = 84;
    bool withTime = false;
    eng::Color ink;
    int fontSize = 36;
};

// The row backgrounds: 0 for the list, 1 for the player's pinned row.
std::array<eng::SpritePtr, 2> Sprites(const UiKit& kit);

// A row centred at `pos` under the parent's top edge, its background `sprite` tinted `tint`.
RankItem& Row(UiKit& kit, eng::Transform& parent, const std::string& name, eng::Vec2 pos, const Style& style,
              const eng::SpritePtr& sprite, const eng::Color& tint);
// The column captions over rows of that style.
// valueCaption is the table key of the value column's caption.
void Header(UiKit& kit, eng::Transform& parent, float y, const Style& style, const char* valueCaption);

}  // namespace RankRows
