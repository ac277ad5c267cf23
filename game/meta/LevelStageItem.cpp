/*
 * Repaints a stage's five buttons and fills its line to the current level. With 8 unlocked, stage
 * 1 has passed levels 6 and 7 and fills to 0.5.
 */
#include "game/meta/LevelStageItem.h"

#include "engine/ui/Image.h"
#include "game/flow/DataMgr.h"
#include "game/meta/LevelItem.h"

void LevelStageItem::Update_State(int index) {
    const int unlocks = DataMgr::Level_Unlocks();
    // A stage not yet reached keeps this first value.
    progress = values[0];
    for (int i = 1; i <= 5; ++i) {
        const int level = 5 * index + i;
        if (LevelItem* item = levels[static_cast<size_t>(i - 1)]) item->Update_State(level);
        if (i < 5) {
            if (level < unlocks) progress = values[static_cast<size_t>(i)];
        } else if (level < unlocks) {
            progress = 1;
        } else if (level == unlocks) {
            progress = values[4];
        }
    }
    if (fill) fill->SetFillAmount(progress);
}
