#include "game/ui/AccessRowItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AccessTexts.h"

void AccessRowItem::OnEnable() {
    Refresh();
}

void AccessRowItem::Update() {
    if (AccessMgr::Get(option) != shownValue_ || static_cast<int>(AccessTexts::English()) != shownEnglish_)
        Refresh();
}

void AccessRowItem::Refresh() {
    const int v = AccessMgr::Get(option);
    const bool english = AccessTexts::English();
    shownValue_ = v;
    shownEnglish_ = english ? 1 : 0;
    const auto& o = AccessMgr::Options()[static_cast<size_t>(option)];
    if (caption) caption->SetText(AccessTexts::Get(o.key, english));
    if (value) value->SetText(AccessTexts::Get(AccessMgr::ValueName(option, v), english));
    if (valueImage) valueImage->SetColor(v ? onColour : offColour);
}
