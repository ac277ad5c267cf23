/*
 * Polls the current language each frame and swaps the MeshFilter's mesh when it differs from the
 * one last applied.
 */
#include "game/platform/LocalizationMesh.h"

#include "engine/graphics/MeshFilter.h"
#include "game/platform/LocalizationManager.h"

void LocalizationMesh::Update() {
    if (LocalizationManager::GetInstance().language != key) Apply();
}

void LocalizationMesh::Apply() {
    // Recorded before the filter check, so Update does not retry every frame without a MeshFilter.
    key = LocalizationManager::GetInstance().language;
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter) return;
    if (key == LocalizationManager::chinese)
        filter->SetMesh(zh);
    else if (key == LocalizationManager::english)
        filter->SetMesh(en);
}
