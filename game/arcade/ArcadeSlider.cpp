/*
 * Init puts the piece at its start and Started runs the one task that moves it, stopping an
 * earlier one so that two never steer the same piece.
 */
#include "game/arcade/ArcadeSlider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/GameMgr.h"

void ArcadeSlider::Init() {
    StopTask(move_);
    move_ = 0;
    const eng::Vec3 at = GetTransform().LocalPosition();
    start_Position = {startX_, at.y, at.z};
    end_Position = {endX_, at.y, at.z};
    GetTransform().SetLocalPosition(start_Position);
}

void ArcadeSlider::Started() {
    StopTask(move_);
    move_ = StartTask(MoveTask());
}

eng::Task ArcadeSlider::MoveTask() {
    float elapsed = 0;
    for (;;) {
        const float total = ArcadeMgr::Instance ? ArcadeMgr::Instance->Timer() : 0;
        // A total of 0 ends here, before the division below.
        if (elapsed >= total) co_return;
        if (GameMgr::CompareState(GAME_STATE::GAME)) {
            elapsed += GetWorld().GetTime().DeltaTime();
            // With 60 s in all, 15 s of play give 0.25, which puts the piston at about -10.88.
            const float t = std::min(elapsed / total, 1.0f);
            GetTransform().SetLocalPosition(start_Position + (end_Position - start_Position) * t);
        }
        co_await eng::NextFrame{};
    }
}
