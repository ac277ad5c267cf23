/*
 * Polls source and rewrites the text only when the returned string differs.
 */
#include "game/ui/LiveTextItem.h"

#include "engine/ui/Text.h"

void LiveTextItem::Refresh() {
    if (!text || !source) return;
    std::string now = source();
    // Without any_, an empty first value would match the empty shown_ and never be written.
    if (any_ && now == shown_) return;
    any_ = true;
    shown_ = std::move(now);
    text->SetText(shown_);
}
