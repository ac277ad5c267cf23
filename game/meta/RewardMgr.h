#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/meta/Reward_Param.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

// The three reward dialogs over one dimming mask: the box dialog (its contents revealed after a beat,
// with a doubling offer), the plain dialog (a light burst, then what was given) and the gift tile's
// dialog (a free prop for a video, or decline). The dialogs grant nothing themselves: the record's
// callbacks do, or the code that raised the dialog did before.
//
// For code that pays a reward and wants the player to see it (a mission, a sign-in, a shop row):
//
//     Reward_Param shown;
//     shown.items = {0, 3, 0, 0};     // amounts per prop 1..4, 0 hides that prop
//     {
//         eng::PrefStore::Transaction claim;   // the claim's own writes (marking it taken) join it
//         PropStock::Add(shown.items);         // the payer grants
//     }
//     if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(shown);  // the dialog only shows it
//     if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();       // the menu's counters
//
// or let the dialog's confirm button grant it through `callback_Confirm` (run once, in one store
// transaction, when the player presses it). Each dialog keeps the record it was opened with; opening it
// again replaces that record. Nothing is paid when a video is skipped. Main thread only.
class RewardMgr : public eng::Component {
public:
    static RewardMgr* Instance;

    enum class Kind { None, Box, Other, Prop };

    eng::Image* mask = nullptr;  // the dimming behind all three

    eng::SceneObject* obj_OtherReward = nullptr;
    eng::SceneObject* obj_OtherButton = nullptr;
    eng::SceneObject* obj_OtherLights = nullptr;
    eng::SceneObject* row_OtherRewards = nullptr;  // the row holding the icons
    std::array<eng::SceneObject*, 4> obj_OtherRewards{};
    std::array<eng::Text*, 4> text_OtnerTexts{};

    eng::SceneObject* obj_BoxReward = nullptr;
    eng::SceneObject* obj_BoxButtons = nullptr;
    eng::SceneObject* row_BoxRewards = nullptr;
    std::array<eng::SceneObject*, 4> obj_BoxRewards{};
    std::array<eng::Text*, 4> text_BoxTexts{};

    eng::SceneObject* obj_PropReward = nullptr;
    eng::SceneObject* obj_PropLights = nullptr;
    eng::SceneObject* obj_PropButtons = nullptr;

    Reward_Param reward_Param;  // of the dialog shown last (each dialog's buttons use its own record)

    static constexpr float kMaskSeconds = 0.2f;
    static constexpr float kMaskAlpha = 0.7f;
    static constexpr float kPropMaskAlpha = 0.8f;
    static constexpr float kLightSeconds = 0.35f;
    static constexpr double kBoxRevealSeconds = 1;
    static constexpr double kBoxButtonsSeconds = 0.2;

    void Awake() override;
    void OnDestroy() override;

    void ShowBoxReward(Reward_Param param);
    void ShowOtherReward(Reward_Param param);
    // Pauses play while it is open.
    void ShowPropReward(Reward_Param param);
    void HideBoxReward();
    void HideOtherReward();
    // Play resumes, unless it stopped for another reason while the dialog was open.
    void HidePropReward();
    // "BoxReward", "BoxDouble", "OtherReward", "PropReward", "PropCancel"; any other name only clicks.
    void ButtonClick(const std::string& name);

    // The dialog open now; the one drawn on top when several are (gift tile over plain over box).
    Kind Showing() const;
    bool IsShowing(Kind kind) const;
    static const char* KindName(Kind kind);
    // The gift tile's offer goes when play stops under it: declined, so the tile waits in the heap.
    void DeclinePropReward();

private:
    void Remember(Kind kind, Reward_Param param);
    const Reward_Param& Record(Kind kind) const { return records_[static_cast<size_t>(kind)]; }
    void RaiseMask(float alpha);
    void LowerMask();
    void FillItems(const std::array<eng::SceneObject*, 4>& icons, const std::array<eng::Text*, 4>& texts);
    void BurstLights(eng::SceneObject* lights, eng::SceneObject* thenShow, eng::SceneObject* alsoShow);
    eng::Task RevealBox();
    // Runs the confirm `times` (with the video's count when watched) as one write, then what follows.
    void BoxConfirmed(int times, bool watched);

    std::array<Reward_Param, 4> records_;  // by Kind
    eng::TaskId reveal_ = 0;
    // Counts the dialogs opened; a video's answer pays only the offer it was asked for.
    int offer_ = 0;
};
