#include "game/ui/SettingPagesItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/AccessTexts.h"

void SettingPagesItem::OnEnable() {
    ShowAccess(false);
}

void SettingPagesItem::ShowAccess(bool on) {
    if (general) general->SetActive(!on);
    if (access) access->SetActive(on);
    const bool english = AccessTexts::English();
    if (title) title->SetText(on ? AccessTexts::Get("Title", english) : generalTitle);
    for (const Label& l : labels)
        if (l.text) l.text->SetText(AccessTexts::Get(l.key, english));
}

bool SettingPagesItem::AccessShowing() const {
    return access && access->ActiveInHierarchy();
}
