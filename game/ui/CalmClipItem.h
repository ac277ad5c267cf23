#pragma once

#include <string>

#include "engine/core/Component.h"

// With reduced motion on, plays a still variant of its object's animation whenever the object is
// switched on, in place of the default clip (a banner that fades instead of popping). Add it after
// the Animation, so it runs after the Animation has started the default clip.
class CalmClipItem : public eng::Component {
public:
    std::string calm;

    void OnEnable() override;
};
