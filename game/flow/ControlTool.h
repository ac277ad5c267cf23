#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

namespace eng {
class Image;
}

enum class CONTROL_TYPE : int32_t { SOUND = 0, MUSIC = 1, VIBRATION = 2 };

// An on/off toggle of the settings view for one of the player's switches. Clicked is bound to the
// toggle's button by the scene.
class ControlTool : public eng::Component {
public:
    CONTROL_TYPE type = CONTROL_TYPE::SOUND;
    eng::Image* img_Target = nullptr;
    std::array<eng::SpritePtr, 2> img_Icons{};  // 0 off, 1 on
    bool isOn = false;

    // Reads the switch into isOn and shows it.
    void Init();
    // Flips the switch, stores it, shows it, then clicks (so turning sound off is silent).
    void Clicked();
    void Set_ControlState();

private:
    bool Stored() const;
    void Store(bool on) const;
};
