#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace eng {
class Animator;
class Image;
}  // namespace eng

// The full-screen curtain that hides a change of screen. It closes (0.75 s), lets the caller switch
// what is behind it, pauses (0.15 s) and opens (0.6 s), all on scaled time; input is blocked
// throughout.
class TransitionItem : public eng::Component {
public:
    eng::Animator* animator = nullptr;  // triggers "Show" (close) and "Hide" (open)
    eng::Image* mask = nullptr;         // blocks input while enabled
    // The curtain starts to open (the transition sound plays here).
    eng::Signal<> opening;

    static constexpr float kCloseSeconds = 0.75f;
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr float kOpenSeconds = 0.6f;

    void Awake() override;
    void OnDisable() override;

    // changed runs when the screen is covered, completed when the curtain is open again.
    void Show(std::function<void()> changed, std::function<void()> completed);
    bool Running() const { return running_ > 0; }

private:
    eng::Task Play(std::function<void()> changed, std::function<void()> completed);

    int running_ = 0;
};
