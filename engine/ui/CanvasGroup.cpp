/*
 * Limits a group's alpha to 0 to 1, so 1.5 becomes 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace eng {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace eng
