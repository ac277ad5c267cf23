/*
 * ShowAccess switches both pages and the title together, and enabling goes through it too, so the
 * three stay in step.
 */
#include "game/ui/SettingPagesItem.h"

#include "engine/core/SceneObject.h"
#include "game/platform/LocalizationText.h"

void SettingPagesItem::OnEnable() {
    ShowAccess(false);
}

void SettingPagesItem::ShowAccess(bool on) {
    if (general) general->SetActive(!on);
    if (access) access->SetActive(on);
    if (title) LocalizationText::Show(*title, on ? "access.title" : "setting.title");
}

bool SettingPagesItem::AccessShowing() const {
    // Tests the whole hierarchy, so a closed popup counts as not showing.
    return access && access->ActiveInHierarchy();
}
