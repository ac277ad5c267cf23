#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// The game's sound effects and music, synthesised in code when the bank is made (no sound files).
// Clips are named; Names() lists them in the order the game indexes them. The bank is immutable, so one
// can be shared by every World of a process (a test suite may build it once).
class SoundBank {
public:
    static constexpr std::array<std::string_view, 15> kNames = {
        "BGM",   "CLICK", "BOXOPEN", "TRANSITION", "TILE", "MATCH", "CREATE", "COLLIDER",
        "POPUP", "LVUP",  "WIN",     "FAIL",       "CHI",  "PENG",  "GANG"};

    // Synthesises every clip (tens of milliseconds in a release build; the music is most of it).
    SoundBank();

    // Null, with a log line, for a name the bank does not have.
    AudioClipPtr Get(std::string_view name) const;
    // In kNames order.
    const std::vector<AudioClipPtr>& Clips() const { return clips_; }

    // The clips meant to be played looping (they join seamlessly end to start).
    static bool Loops(std::string_view name);
    // One clip on its own; null, with a log line, for an unknown name.
    static AudioClipPtr Synthesize(std::string_view name);

private:
    std::vector<AudioClipPtr> clips_;
};

}  // namespace eng
