#pragma once

#include <cstdint>

// The two treasure boxes: one filled by won levels, one by collected stars.
enum class BoxType : int32_t { LevelBox = 0, StarBox = 1 };
