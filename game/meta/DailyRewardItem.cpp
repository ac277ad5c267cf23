/*
 * Records a day's state and colour, showing the received mark only for Before and tinting the
 * mask.
 */
#include "game/meta/DailyRewardItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void DailyRewardItem::UpdateState(DailyRewardState s, const eng::Color& color) {
    state = s;
    this->color = color;
    if (received) received->SetActive(s == DailyRewardState::Before);
    if (mask) mask->SetColor(color);
}
