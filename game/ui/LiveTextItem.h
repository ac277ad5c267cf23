#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

// A line of a result page that shows a value of the game as it is now (the score while score stars
// land on it, the time of the level just played), rewritten only when the value changes.
class LiveTextItem : public eng::Component {
public:
    eng::Text* text = nullptr;
    std::function<std::string()> source;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    std::string shown_;
    bool any_ = false;
};
