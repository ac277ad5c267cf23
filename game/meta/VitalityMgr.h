#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/DateTime.h"
#include "game/meta/VitalityData.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

// The energy a level of the level mode costs: up to 5 points by regeneration, one every `minutes` of
// wall-clock time (also while the game is closed), more through rewards. Holds and stores the count,
// runs the menu's countdown and opens the refill offer when a level cannot start.
class VitalityMgr : public eng::Component {
public:
    static VitalityMgr* Instance;

    static constexpr int kRegenCap = 5;
    static constexpr int kLevelCost = 1;
    // Rewards lift the count without a cap; this bound only keeps the sums in range.
    static constexpr int kMaxVitality = 99999;
    static constexpr const char* kKey = "VitalityData";

    int minutes = 15;
    VitalityData data;
    eng::SceneObject* vitalityInfo = nullptr;   // the menu group; shown only with the feature on
    eng::SceneObject* arcadeButton = nullptr;   // popup: shown once the arcade mode is open
    eng::SceneObject* vitalityDesc = nullptr;   // popup: the arcade mode costs nothing
    eng::SceneObject* vitalityTimer = nullptr;  // the menu's countdown
    eng::Text* textVitalityTime = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The points; writing stores max(value, 0), refreshes the menu's number and saves.
    static int Vitality();
    static void SetVitality(int value);
    // Whether a level may start now: always outside the level mode or with the feature off.
    static bool CheckVitality();
    static void UseVitality(int count);
    static void ShowVitalityReward();

    // Whole minutes elapsed in the running interval, and the seconds left of it (absolute
    // differences, so a clock set back counts as time passed).
    int GetSubMinutes() const;
    int GetSubSecond() const;
    bool Running() const { return running_; }
    // Where the running interval began.
    const eng::DateTime& LastTime() const { return lastTime_; }

    // Reads the record (a missing one is full, starting now); what cannot be read is logged and
    // replaced by a safe value.
    static VitalityData Load(const eng::DateTime& now);

private:
    eng::Task Countdown();
    void StartCountdown();
    void CompleteInterval();
    void SetLastTime(const eng::DateTime& t);
    void Save() const;
    void ShowTimer(bool on);

    bool running_ = false;
    eng::TaskId countdown_ = 0;
    eng::DateTime lastTime_;
};
