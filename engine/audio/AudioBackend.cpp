/*
 * Formats an AudioEvent as one line of text, with "-" in place of an empty clip name, as in "Stop
 * - on Door".
 */
#include "engine/audio/AudioBackend.h"

namespace eng {

namespace {
const char* KindName(AudioEventKind k) {
    switch (k) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::OneShot:
            return "OneShot";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::UnPause:
            return "UnPause";
        case AudioEventKind::Stop:
            return "Stop";
    }
    // Reached only by a value without a case above, so a newly added kind reads as "?" until it
    // gets one.
    return "?";
}
}  // namespace

std::string Describe(const AudioEvent& e) {
    std::string s = std::string(KindName(e.kind)) + " " + (e.clip.empty() ? "-" : e.clip) + " on " + e.source;
    if (e.loop) s += " (loop)";
    return s;
}

}  // namespace eng
