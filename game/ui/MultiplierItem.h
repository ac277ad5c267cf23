#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace eng {
class Transform;
}

// The prop wheel of the win panel: a pointer swings over a half circle while the widget is shown;
// after the player's video, the prop of the sector under the pointer is granted.
//   sector 0: a <= 60 -> prop 4;  1: a <= 125 -> prop 3;  2: a <= 160 -> prop 2;  3: beyond -> prop 1
class MultiplierItem : public eng::Component {
public:
    static constexpr float kStepDegrees = 3;
    static constexpr double kStepSeconds = 0.01;

    eng::Transform* pointer = nullptr;  // its local rotation about z is the angle
    int currentReward = 2;
    int currentDir = 1;
    float currentAngle = 0;
    eng::WaitSeconds waitSeconds{kStepSeconds};

    void OnEnable() override;
    void OnDisable() override;

    // true starts the swing from 0 degrees, false stops it where it is.
    void SetMultiplier(bool state);
    // Raises the stock of the prop under the pointer, then shows it in the plain reward dialog.
    void GetReward();

    static int SectorOf(float angle);
    // 1..4
    static int PropOfSector(int sector) { return 4 - sector; }

private:
    eng::Task Swing();
    void Step();

    eng::TaskId swing_ = 0;
};
