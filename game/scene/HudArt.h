#pragma once

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"

// The pictures of the in-game widgets, painted in code. Made once and shared by every scene of a
// process. White shapes are meant to be tinted by the image colour.
struct HudArt {
    static constexpr eng::Vec2 kBarSize{420, 30};
    static constexpr eng::Vec2 kWheelSize{520, 276};
    static constexpr float kWheelRadius = 250;
    static constexpr eng::Vec2 kPointerSize{250, 44};
    static constexpr float kPointerHub = 22;  // pixels from the pointer's left end to its pivot

    eng::SpritePtr panel;                 // white rounded panel, sliced
    eng::SpritePtr barFrame;              // dark groove of a bar, sliced
    eng::SpritePtr barFill;               // white bar at kBarSize, for horizontal fills
    eng::SpritePtr star;                  // gold star
    eng::SpritePtr clock;                 // the countdown's icon
    eng::SpritePtr sparkle;               // four-pointed glint, white
    eng::SpritePtr ring;                  // soft white ring
    eng::SpritePtr wheel;                 // the prop wheel's half disc, four sectors
    eng::SpritePtr pointer;               // the wheel's needle, pointing right from its hub
    std::array<eng::SpritePtr, 4> props;  // prop 1..4 icons
    // Toggle pictures per CONTROL_TYPE (sound, music, vibration): [type][0 off, 1 on].
    std::array<std::array<eng::SpritePtr, 2>, 3> toggles;

    static std::shared_ptr<const HudArt> Make();
};
