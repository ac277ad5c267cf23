#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A piece of the arcade machine that slides along x at an even pace over the level's playing time:
// only while play runs (the game state GAME), and never past its end position.
class ArcadeSlider : public eng::Component {
public:
    eng::Vec3 start_Position{0};
    eng::Vec3 end_Position{0};

    // Back to the start; y and z stay where the scene put the piece.
    void Init();
    void Started();
    bool Moving() const { return IsTaskRunning(move_); }

protected:
    ArcadeSlider(float startX, float endX) : startX_(startX), endX_(endX) {}

private:
    eng::Task MoveTask();

    float startX_, endX_;
    eng::TaskId move_ = 0;
};
