/*
 * Keeps a row in step with its option by comparing the stored value with the last one shown every
 * frame, and redrawing only when they differ.
 */
#include "game/ui/AccessRowItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationText.h"

void AccessRowItem::OnEnable() {
    Refresh();
}

void AccessRowItem::Update() {
    if (AccessMgr::Get(option) != shownValue_) Refresh();
}

void AccessRowItem::Refresh() {
    const int v = AccessMgr::Get(option);
    shownValue_ = v;
    // The value's words: "access.off", "access.on", "access.small", "access.large".
    if (value) LocalizationText::Show(*value, "access." + AccessMgr::ValueName(option, v));
    // Any nonzero value counts as on, so "small" and "large" could not be told apart by colour if
    // both are nonzero.
    if (valueImage) valueImage->SetColor(v ? onColour : offColour);
}
