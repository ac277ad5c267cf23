#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace eng {
class Animation;
}

// An idle hint: while it is wanted, the shake clip plays again each time it ends. The shake clip must
// carry an event named kEndEvent at its end; a hint that is no longer wanted stops there.
class ShakeTipItem : public eng::Component {
public:
    static constexpr const char* kEndEvent = "ShakeEnding";

    std::string defaultAni;  // the resting clip (play once, not looping)
    std::string showAni;     // the shake
    bool shaking = false;
    eng::Animation* animation = nullptr;  // on the same object, found when the component is made

    void Awake() override;
    void OnDestroy() override;

    void ShakeTip(bool state);
    void ShakeEnding();

private:
    eng::Ref<eng::Animation> listened_;
    eng::Signal<const std::string&, const std::string&>::Id listener_ = 0;
};
