#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace eng {
class Canvas;
}

// The player's accessibility options. Values are small integers: TAP_ASSIST is 0 off, 1 small,
// 2 large; the others are 0 off, 1 on.
enum class ACCESS_OPTION : int32_t {
    TAP_ASSIST = 0,
    FACE_MARKS = 1,
    HIGH_CONTRAST = 2,
    REDUCED_MOTION = 3,
    LARGER_TEXT = 4,
    SAFE_SUITS = 5,
};

// Holds the accessibility options of the settings popup: read from the store when it wakes (a value out
// of range is held to its bounds with a log line), written through at every change, and announced to
// whoever shows them (the scene repaints the tiles, resizes the text, ...).
class AccessMgr : public eng::Component {
public:
    static AccessMgr* Instance;
    static constexpr size_t kCount = 6;

    struct Option {
        ACCESS_OPTION id;
        const char* key;  // store key, and the name the driver lists and presses
        int fallback;     // a fresh player's value
        int max;          // values run 0..max
    };
    static const std::array<Option, kCount>& Options();
    // The option with that store key, or null.
    static const Option* Find(std::string_view key);
    // "off", "on", "small", "large": how a value is named to tools.
    static std::string ValueName(ACCESS_OPTION id, int value);

    // Tap assist radius in canvas units (logical pixels) for each value.
    static constexpr std::array<float, 3> kAssistRadius{0, 24, 48};

    // Screen pixels per logical pixel: from this canvas (the screen canvas), or 1 without one.
    eng::Ref<eng::Canvas> canvas;
    // Runs after every change, with the option changed.
    eng::Signal<ACCESS_OPTION> changed;

    void Awake() override;
    void OnDestroy() override;

    int Value(ACCESS_OPTION id) const;
    // Stores the value (held to its bounds with a log line) and announces it when it changed.
    void Set(ACCESS_OPTION id, int value);
    // The next value, round to off after the last (what the option's button does).
    void Next(ACCESS_OPTION id);
    // Reads every option from the store again.
    void Load();

    // The current values, or a fresh player's ones while no manager is up (tests of a lone part).
    static int Get(ACCESS_OPTION id);
    static bool On(ACCESS_OPTION id) { return Get(id) != 0; }
    // The tap assist radius in screen pixels (0: off).
    static float AssistRadiusPixels();

private:
    std::array<int, kCount> values_{};
};
