#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"
#include "game/flow/GamePopup.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

// The gifts: a timed gift offered on the menu for the first 15 minutes of every 30-minute cycle until
// claimed, a first gift offered until claimed once, gift 1 on the way back to the menu and gift 2
// after a result. Every gift is claimed by a rewarded video (the button table does that); what each
// gift grants is decided here when it is offered.
class GiftMgr : public eng::Component {
public:
    static GiftMgr* Instance;

    static constexpr const char* kTimerKey = "GiftTimer";
    static constexpr int kCycleSeconds = 1800;
    static constexpr int kOfferSeconds = 900;
    static constexpr double kTickSeconds = 0.1;

    eng::SceneObject* obj_Gift = nullptr;  // the timed gift's menu icon
    std::vector<eng::Text*> text_Timer;    // every text showing its countdown
    std::array<eng::SceneObject*, 4> rewards_G1{};
    std::function<void()> action_G1;  // the grant of the gift 1 on offer
    int prob_G2 = 7;                  // in tenths: the chance of gift 2 after a result
    std::array<eng::SceneObject*, 4> rewards_G2{};
    std::function<void()> action_G2;
    eng::SceneObject* obj_firstGift = nullptr;
    eng::DateTime lastTimer;  // start of the current cycle
    float timer = 0;          // seconds left of the offer while the countdown runs
    bool Valid = false;
    bool Received = false;
    bool Show = false;

    void Awake() override;
    void OnDestroy() override;

    // Starts a new cycle when the last one began at least 30 minutes ago, then shows the icon and
    // runs its countdown while the gift is on offer.
    void CheckGiftState();
    void CheckFirstState();
    void SetTimerState(bool state);
    void ShowGift_1();
    void ShowGift_2();
    // Runs the grant of the gift on offer once; a second claim of the same offer grants nothing.
    void RunAction_G1();
    void RunAction_G2();

    int GetSubSeconds() const;
    int GetDurSeconds() const;
    bool ValidTimer() const;
    bool DurationTimer() const;
    bool TimerRunning() const { return IsTaskRunning(countdown_); }
    // Reads the stored cycle start again (the store was changed under the running game).
    void Reload_Stored();

    // "14:59", "00:07": minutes and seconds of a countdown, each truncated.
    static std::string TimerText(float seconds);

private:
    void LoadTimer();
    void StoreTimer();
    void CheckCycle();
    void WriteTimer();
    eng::Task Countdown();
    // One of two sets, with equal chance: its icons show, its grant waits for the claim, its popup opens.
    void Offer(GAME_POPUP popup, const std::array<eng::SceneObject*, 4>& icons, std::function<void()>& action,
               const std::array<int, 4>& first, const std::array<int, 4>& second);
    // The icons of the props a gift holds show, the others hide.
    static void ShowIcons(const std::array<eng::SceneObject*, 4>& icons, const std::array<int, 4>& items);
    static std::function<void()> Grant(std::array<int, 4> items);

    eng::TaskId countdown_ = 0;
};
