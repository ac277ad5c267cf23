/*
 * Runs the tutorial pointer: a step number selects which rectangle the mask leaves open and where
 * the hand stands. Buttons are pointed at by a corner, tiles by projecting their world position
 * into the hand's parent plane. ShowGuide raises the shared Guiding flag and HideGuide lowers it,
 * while the tips panel has its own show and hide calls.
 */
#include "game/flow/GuideMgr.h"

#include <algorithm>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GuideMask.h"
#include "game/platform/LocalizationManager.h"
#include "game/puzzle/TileMgr.h"

GuideMgr* GuideMgr::Instance = nullptr;
bool GuideMgr::Guiding = false;

namespace {
// Horizontal hand offset for each of the nine tutorial tiles, indexed from 0.
constexpr float kHandOffsets[9] = {1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f};
}

void GuideMgr::Awake() {
    Instance = this;
    if (obj_Tips) obj_Tips->SetActive(false);
    if (mask) mask->GameObject().SetActive(false);
    if (hand) hand->Owner().SetActive(false);
}

void GuideMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GuideMgr::SetMaskColor(const eng::Color& color) {
    if (mask) mask->SetColor(color);
}

void GuideMgr::PointAt(eng::RectTransform* target) {
    if (mask) mask->SetTarget(target);
    if (hand && target) hand->SetPosition(GetCornerScreenPos(*target) + buttonOffset);
}

void GuideMgr::ShowGuide(int i) {
    Guiding = true;
    if (mask) mask->GameObject().SetActive(true);
    // Starts transparent so that the dimming of an earlier prop step does not carry over.
    SetMaskColor({0, 0, 0, 0});
    index = i;
    if (i == 0) {
        PointAt(rect_Continue);
    } else if (i >= 1 && i <= 9) {
        // The mask opens the shared touch rectangle while the hand goes to the single tile; step 1
        // means tile index 0.
        if (mask) mask->SetTarget(rect_Touched);
        if (hand) hand->SetPosition(GetScreenPos(i - 1));
    } else if (i == 20 || i == 30 || i == 40 || i == 50) {
        // Step 20 gives index 0 and step 50 gives index 3, which fills the four-entry array
        // exactly.
        PointAt(rect_Props[static_cast<size_t>(i / 10 - 2)]);
        SetMaskColor({0, 0, 0, 0.5f});
        ShowGuideTips(LocalizationManager::Text("tip.new_prop"));
    } else if (i == 21 || i == 31 || i == 41 || i == 51) {
        PointAt(rect_Used);
    }
    if (hand) hand->Owner().SetActive(true);
}

void GuideMgr::HideGuide() {
    Guiding = false;
    if (mask) mask->GameObject().SetActive(false);
    if (hand) hand->Owner().SetActive(false);
    // Ending any guide step, not just the first, clears this flag if it is still set.
    if (DataMgr::GameGuide_1()) DataMgr::SetGameGuide_1(false);
}

void GuideMgr::ShowGuideTips(const std::string& tips) {
    if (text_Tips) text_Tips->SetText(tips);
    if (obj_Tips) obj_Tips->SetActive(true);
}

void GuideMgr::HideGuideTips() {
    if (obj_Tips) obj_Tips->SetActive(false);
}

eng::Vec3 GuideMgr::GetScreenPos(int tileIndex) {
    const TileMgr* tiles = TileMgr::Instance;
    const eng::Camera* main = eng::Camera::Main();
    // Stays zero if the tile, main camera or hand is missing, so the result is then the offset
    // alone.
    eng::Vec3 world(0);
    if (tiles && main && tileIndex >= 0 && tileIndex < static_cast<int>(tiles->tile_Trans.size()) && hand) {
        const eng::Vec3 screen =
            main->WorldToScreenPoint(tiles->tile_Trans[static_cast<size_t>(tileIndex)]->Position());
        const auto* plane = eng::RectTransform::Of(hand->Parent());
        if (plane)
            eng::RectUtility::ScreenPointToWorldPointInRectangle(*plane, {screen.x, screen.y}, camera, world);
    }
    // Only x is replaced; y and z keep the values already held in the field.
    offset.x = tileIndex >= 0 && tileIndex < 9 ? kHandOffsets[tileIndex] : 0.5f;
    return world + offset;
}

eng::Vec3 GuideMgr::GetCornerScreenPos(const eng::RectTransform& rt) {
    eng::Vec3 c[4];
    rt.GetWorldCorners(c);
    std::copy(std::begin(c), std::end(c), corners.begin());
    return corners[3] + eng::Vec3(0, 0.75f, 0);
}
