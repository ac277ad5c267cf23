#pragma once

#include <functional>

#include "engine/core/Component.h"

// Calls back when its object is switched off: a look at the world in the middle of whatever did it.
class OnSwitchOff : public eng::Component {
public:
    std::function<void()> then;
    void OnDisable() override {
        if (then) then();
    }
};
