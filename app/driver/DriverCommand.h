#pragma once

#include <string>

#include "engine/input/Input.h"

// One line of the automation protocol, read and checked before anything runs: the command word, its
// numbers within their bounds, and the names that need no running game to check (keys, the `until`
// condition, the kind of a stored value). What depends on the game (a tile index against the table,
// a scene path, a button, the clock's current offset) is checked when the command runs.
struct DriverCommand {
    enum class Verb {
        Step,
        Until,
        Press,
        Tap,
        TapTile,
        Drag,
        Key,
        State,
        Text,
        Active,
        Prefs,
        Pref,
        Shot,
        Clock,
        Seed,
        Restart,
        Quit
    };

    // Set when the line is refused: the answer's "error". Nothing else is meaningful then.
    std::string error;
    Verb verb = Verb::State;
    int frames = 0;                        // step and wait: frames to run; until: the most frames to wait
    double seconds = 0;                    // until, as given
    long long whole = 0;                   // tap_tile: the index; clock: minutes; seed; pref int: the value
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // tap: (x1, y1); drag: from (x1, y1) to (x2, y2)
    eng::Key key{};
    // press, text, active, shot: the one argument; until: "key=value"; pref: the key.
    std::string name;
    std::string untilKey, untilValue;
    // pref: "int" or "text", and the value (a text is the rest of the line, spaces included).
    std::string kind, value;

    // The clock may be moved at most a century from the device's own either way.
    static constexpr long long kMostClockMinutes = 100LL * 366 * 24 * 60;
    static constexpr const char* kClockUsage =
        "clock MINUTES: whole minutes, the clock at most a century from now either way";

    static DriverCommand Parse(const std::string& line);
    // A line of nothing but spaces, which the protocol skips without an answer.
    static bool Blank(const std::string& line);
};
