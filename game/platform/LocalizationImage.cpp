/*
 * Swaps the picture when the language in use differs from the one last applied, which Update
 * compares on each frame.
 */
#include "game/platform/LocalizationImage.h"

#include "engine/ui/Image.h"
#include "game/platform/LocalizationManager.h"

void LocalizationImage::Update() {
    if (LocalizationManager::GetInstance().language != key) Apply();
}

void LocalizationImage::Apply() {
    // Stored before the early return, so a missing Image is not looked up again every frame.
    key = LocalizationManager::GetInstance().language;
    auto* picture = GetComponent<eng::Image>();
    if (!picture) return;
    if (key == LocalizationManager::chinese)
        picture->SetSprite(zh);
    else if (key == LocalizationManager::english)
        picture->SetSprite(en);
}
