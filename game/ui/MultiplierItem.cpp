/*
 * Swings a pointer and pays out the sector it points at. Enabling starts the Swing task, which
 * calls Step once per wait; Step turns the pointer and stores its sector in currentReward.
 * Disabling stops the task but keeps that value, so GetReward can still use it.
 */
#include "game/ui/MultiplierItem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/Bounds.h"
#include "game/flow/DataMgr.h"
#include "game/meta/RewardMgr.h"

int MultiplierItem::SectorOf(float angle) {
    // Each limit belongs to the lower sector: in steps of 3 degrees, 123 is still sector 1 and 126
    // is sector 2.
    if (angle <= 60) return 0;
    if (angle <= 125) return 1;
    if (angle <= 160) return 2;
    return 3;
}

void MultiplierItem::OnEnable() {
    SetMultiplier(true);
}

void MultiplierItem::OnDisable() {
    SetMultiplier(false);
}

void MultiplierItem::SetMultiplier(bool state) {
    StopTask(swing_);
    swing_ = state ? StartTask(Swing()) : 0;
}

eng::Task MultiplierItem::Swing() {
    currentAngle = 0;
    currentReward = 2;
    currentDir = 1;
    if (pointer) pointer->SetLocalEulerAngles({0, 0, 0});
    waitSeconds = eng::WaitSeconds{kStepSeconds};
    for (;;) {
        Step();
        co_await waitSeconds;
    }
}

void MultiplierItem::Step() {
    // Past either end the pointer turns on the next step, so it reaches -3 and 183 degrees.
    if (currentDir == 1) {
        currentAngle += kStepDegrees;
        if (currentAngle > 180) currentDir = -1;
    } else {
        currentAngle -= kStepDegrees;
        if (currentAngle < 0) currentDir = 1;
    }
    if (pointer) pointer->SetLocalEulerAngles({0, 0, currentAngle});
    currentReward = SectorOf(currentAngle);
}

void MultiplierItem::GetReward() {
    // The clamp keeps prop within 1..4 and the index below within 0..3: sector 0 gives prop 4 and
    // items[3].
    const int sector = std::clamp(currentReward, 0, 3);
    const int prop = PropOfSector(sector);
    DataMgr::SetPropCount(prop, eng::SaturatingAdd(DataMgr::PropCount(prop), 1));
    Reward_Param param;
    param.items[prop - 1] = 1;
    if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(param);
}
