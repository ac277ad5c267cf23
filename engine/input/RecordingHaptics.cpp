/*
 * Tallies one kind of call by scanning the whole log.
 */
#include "engine/input/RecordingHaptics.h"

#include <algorithm>

namespace eng {

size_t RecordingHaptics::Count(HapticCall kind) const {
    return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), kind));
}

}  // namespace eng
