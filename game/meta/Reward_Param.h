#pragma once

#include <array>
#include <functional>

// What a reward dialog shows and what happens when it is confirmed, declined or closed. The dialogs
// never grant anything themselves: the callbacks (or the code that raised the dialog) do.
struct Reward_Param {
    std::array<int, 4> items{0, 0, 0, 0};  // amount per prop 1..4; 0 hides that prop
    std::function<void()> callback_Confirm;
    std::function<void()> callback_Cancel;
    std::function<void()> callback_Gift;
};
