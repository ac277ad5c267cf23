#pragma once

#include "engine/core/Component.h"

namespace eng {

// Clips every maskable graphic on its object and below to its rectangle (the screen-aligned bounds of
// the rectangle's corners): drawing gets a clip rectangle, graphics wholly outside are not drawn, and
// the pointer does not hit clipped-away parts. Masks nest by intersecting.
class RectMask2D : public Component {};

}  // namespace eng
