/*
 * Builds a gift popup through the builder: the frame is opened first because the picture, line,
 * prop cards and buttons are all placed on it.
 */
#include "game/scene/popups/PropOffer.h"

#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"

using Icon = UiArt::Icon;

PropOffer PropOffer::Build(PopupBuilder& b, const char* name, GAME_POPUP type, const char* title,
                           const char* close, const char* line, const std::array<int, 4>& amounts,
                           std::initializer_list<PopupChoice> choices, float drop) {
    // The panel grows by `drop` while the picture, line and cards move down by the same amount, so
    // their distance to the bottom edge stays the same.
    const eng::Vec2 size{860, 900 + drop};
    PropOffer out;
    out.frame = b.Open(name, type, title, size, close);
    b.Picture(out.frame, Icon::Gift, size.y * 0.5f - 220 - drop, 190);
    b.Line(out.frame, line, size.y * 0.5f - 390 - drop, 36, UiStyle::kInkSoft);
    out.props = PropIconRow::Build(b.kit(), *out.frame.content, -560 - drop, amounts);
    b.Row(out.frame, choices);
    return out;
}
