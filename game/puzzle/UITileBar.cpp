/*
 * Keeps the slot bar's overlay pieces aligned with their 3D anchors and runs the video reward that
 * opens an extra slot. Placement is redone on every update, each piece going from world to screen
 * to the plane of its parent rectangle. TileBar's slot_Extra holds the number of opened slots: the
 * reward raises it, and the pointing hand reads it to choose its button.
 */
#include "game/puzzle/UITileBar.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/platform/Constant.h"
#include "game/puzzle/TileBar.h"

namespace {

// A 3D anchor's place on the overlay: through the main camera to the screen, back through the UI camera.
void PlaceOver(eng::Transform& overlay, const eng::Transform* anchor, const eng::Camera* uiCamera) {
    const eng::Camera* main = eng::Camera::Main();
    if (!anchor || !main) return;
    const eng::Vec3 screen = main->WorldToScreenPoint(anchor->Position());
    // The screen point is projected onto the parent's rectangle. Without such a parent, or when
    // the projection fails, the overlay keeps its last position.
    const auto* plane = eng::RectTransform::Of(overlay.Parent());
    eng::Vec3 world;
    if (plane &&
        eng::RectUtility::ScreenPointToWorldPointInRectangle(*plane, {screen.x, screen.y}, uiCamera, world))
        overlay.SetPosition(world);
}

}  // namespace

void UITileBar::Start() {
    PlaceOverAnchors();
}

void UITileBar::Update() {
    PlaceOverAnchors();
}

void UITileBar::PlaceOverAnchors() {
    // The bar goes before the buttons: if a button hangs below it, moving the bar afterwards would
    // carry the button off its anchor.
    PlaceOver(GetTransform(), obj_Bar, uiCamera);
    if (obj_Slot7Reward) PlaceOver(obj_Slot7Reward->GetTransform(), obj_Slot7, uiCamera);
    if (obj_Slot8Reward) PlaceOver(obj_Slot8Reward->GetTransform(), obj_Slot8, uiCamera);
}

void UITileBar::Init() {
    if (obj_Slot7Reward) obj_Slot7Reward->SetActive(true);
    if (obj_Slot8Reward) obj_Slot8Reward->SetActive(true);
    HideSlotHand();
}

void UITileBar::SlotReward() {
    HideSlotHand();
    GlobalMgr::ReportAnalytics(AnalyticType::Video, {{"video_id", 40001}, {"statu", std::string("加载")}});
    // The video can outlast this component, so the callback holds a Ref and checks it rather than
    // capturing this. The reward is still counted and saved when the overlay is gone; only the
    // button changes are skipped.
    eng::Ref<UITileBar> self(this);
    Constant::openVideo([self] {
        UITileBar* bar = self.Get();
        // The video's count and the slot it opened in the saved level land together.
        eng::PrefStore::Transaction reward;
        DataMgr::SetRewarded_Count(eng::SaturatingAdd(DataMgr::Rewarded_Count(), 1));
        // Raised before Save, so that the saved level includes the new slot.
        if (TileBar::Instance) TileBar::Instance->slot_Extra += 1;
        if (ResumeMgr::Instance) ResumeMgr::Instance->Save();
        if (bar) {
            // One button goes per reward: the seventh slot's while it is still active, then the
            // eighth's.
            if (bar->obj_Slot7Reward && bar->obj_Slot7Reward->ActiveSelf())
                bar->obj_Slot7Reward->SetActive(false);
            else if (bar->obj_Slot8Reward)
                bar->obj_Slot8Reward->SetActive(false);
        }
        GlobalMgr::ReportAnalytics(AnalyticType::Video,
                                   {{"video_id", 40001}, {"statu", std::string("成功")}});
    });
}

void UITileBar::ShowSlotHand() {
    const TileBar* bar = TileBar::Instance;
    // With two extra slots open there is no button left to point at.
    if (!obj_SlotHand || !bar || bar->slot_Extra > 1) return;
    eng::Transform& hand = obj_SlotHand->GetTransform();
    if (bar->slot_Extra == 0 && obj_Slot7Reward) {
        hand.SetPosition(obj_Slot7Reward->GetTransform().Position());
        hand.SetLocalEulerAngles({0, 0, 0});
    } else if (bar->slot_Extra == 1 && obj_Slot8Reward) {
        hand.SetPosition(obj_Slot8Reward->GetTransform().Position());
        // Half a turn about the vertical axis mirrors the hand for the eighth slot's button.
        hand.SetLocalEulerAngles({0, -180, 0});
    }
    obj_SlotHand->SetActive(true);
}

void UITileBar::HideSlotHand() {
    if (obj_SlotHand) obj_SlotHand->SetActive(false);
}
