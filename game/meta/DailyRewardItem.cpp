#include "game/meta/DailyRewardItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void DailyRewardItem::UpdateState(DailyRewardState s, const eng::Color& color) {
    state = s;
    if (received) received->SetActive(s == DailyRewardState::Before);
    if (mask) mask->SetColor(color);
}
