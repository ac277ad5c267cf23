/*
 * Binds a label to a key and refills it when the manager's generation moves on or other code has
 * changed the label's text. Show finds or adds the component and Set applies at once; after that,
 * Update compares and Apply rebuilds.
 */
#include "game/platform/LocalizationText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationManager.h"

LocalizationText& LocalizationText::Show(eng::Text& label, std::string key, std::vector<std::string> args) {
    auto* loc = label.GameObject().GetComponent<LocalizationText>();
    if (!loc) loc = label.GameObject().AddComponent<LocalizationText>();
    loc->Set(std::move(key), std::move(args));
    return *loc;
}

void LocalizationText::Release(eng::Text& label) {
    if (auto* loc = label.GameObject().GetComponent<LocalizationText>()) {
        // With an empty key both Update and Apply return early, so the label keeps its current
        // text.
        loc->key.clear();
        loc->args.clear();
    }
}

void LocalizationText::Set(std::string newKey, std::vector<std::string> newArgs) {
    key = std::move(newKey);
    args = std::move(newArgs);
    Apply();
}

eng::Text* LocalizationText::Label() {
    if (!label_) label_ = GetComponent<eng::Text>();
    return label_;
}

void LocalizationText::Update() {
    eng::Text* label = Label();
    if (!label || key.empty()) return;
    // Compared with what was shown last, so a frame without a change builds no string.
    if (generation_ != LocalizationManager::GetInstance().Generation() || label->GetText() != shown_) Apply();
}

void LocalizationText::Apply() {
    eng::Text* label = Label();
    if (!label || key.empty()) return;
    const LocalizationManager& m = LocalizationManager::GetInstance();
    // Stored even if the lookup fails, so a missing key is not looked up again every frame.
    generation_ = m.Generation();
    const std::string* pattern = m.GetValue(key);
    if (pattern)
        LocalizationManager::FormatInto(shown_, *pattern, args);
    else
        shown_.clear();
    if (label->GetText() != shown_) label->SetText(shown_);
}
