#pragma once

#include <string>

#include "engine/core/Component.h"

// Reduced motion for one animated object: with the option on, its Animation plays the still variant
// `calm` in place of the default clip (a banner that fades instead of popping), or, with no variant,
// holds still at the default clip's first pose (an idle sway, a pulse, a turning ray), also when its
// owner starts the clip again. Follows the option while the object shows. Add it after the Animation.
class CalmClipItem : public eng::Component {
public:
    std::string calm;

    void OnEnable() override;
    void Update() override;

private:
    void Apply(bool reduced);
    bool applied_ = false;  // reduced motion as last applied
};
