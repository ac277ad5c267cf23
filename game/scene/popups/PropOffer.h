#pragma once

#include <array>
#include <initializer_list>

#include "game/flow/GamePopup.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/PropIconRow.h"

// A gift's popup: the gift with its glow, a line about it, the props it holds with their amounts, and
// its claim button. `drop` leaves that much room under the title for something of the popup's own.
struct PropOffer {
    PopupFrame frame;
    PropIconRow props;

    static PropOffer Build(PopupBuilder& b, const char* name, GAME_POPUP type, const char* title,
                           const char* close, const char* line, const std::array<int, 4>& amounts,
                           std::initializer_list<PopupChoice> choices, float drop = 0);
};
