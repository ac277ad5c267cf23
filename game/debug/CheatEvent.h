#pragma once

#include <functional>
#include <string>

// One button of the cheat panel: its label and what it does.
struct CheatEvent {
    std::string name;
    std::function<void()> action;
};
