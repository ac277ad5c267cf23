#pragma once

#include "engine/core/Component.h"

namespace eng {
class Text;
}

// Shows the level's score on a result page and follows it while score stars land there.
class ScoreMirrorItem : public eng::Component {
public:
    eng::Text* text = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int shown_ = -1;
};
