#pragma once

#include "engine/core/Component.h"

namespace eng {
class Animation;
class Text;
}  // namespace eng

// The arcade level's clock: the time left, a calm look above 15 s and a hurried one (with the idle
// hint shaking) from 15 s down; with reduced motion both looks stand still.
class ArcadeCountdown : public eng::Component {
public:
    static constexpr const char* kNormalClip = "Countdown_NormalAni";
    static constexpr const char* kLastClip = "Countdown_LastAni";
    // The same looks held still, for reduced motion (the hurried one keeps its red plate).
    static constexpr const char* kNormalStillClip = "Countdown_NormalStill";
    static constexpr const char* kLastStillClip = "Countdown_LastStill";
    static constexpr int kLastSeconds = 15;

    eng::Text* text_Timer = nullptr;
    eng::Animation* ani_Timer = nullptr;
    int timer = 0;
    bool lastTime = false;

    void Init(int seconds);
    // Every frame of play, with the whole seconds left.
    void UpdateTime(int seconds);
    // The time ran out.
    void Stop();

private:
    void Play(const char* clip);
};
