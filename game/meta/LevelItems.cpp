/*
 * Grows the level map until it covers the highest unlocked level, scrolls there and repaints every
 * stage. Growth comes first, because the content height and scroll position depend on the stage
 * count and new stages need painting too.
 */
#include "game/meta/LevelItems.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/meta/LevelItem.h"
#include "game/meta/LevelStageItem.h"

float LevelItems::ScrollPosition(int unlocks, int stages) {
    const int n = std::max(1, stages);
    // Assumes the level lies in the last stage. With 8 unlocked and 2 stages, b is (2 + 6) * 300 =
    // 2400 of 3000, which gives 0.8.
    const float b = unlocks < 3 ? 0.0f : static_cast<float>(((unlocks - 1) % 5 + 6 * n - 6) * 300);
    return std::clamp(b / static_cast<float>((6 * n - 2) * 300), 0.0f, 1.0f);
}

void LevelItems::AddStage() {
    eng::SceneObject& obj = stage_Template->Instantiate(GetWorld(), stage_Content);
    // Before the increment, stages is the new stage's 0-based index: the second one lands at 2000
    // + 1300 = 3300.
    obj.GetTransform().SetLocalPosition({0, static_cast<float>(stages) * kStageHeight + kFirstStageY, 0});
    auto* stage = obj.GetComponent<LevelStageItem>();
    // Stored even when null, so positions in stage_Items keep matching stage numbers.
    stage_Items.push_back(stage);
    obj.SetActive(true);
    ++stages;
    if (!stage) return;
    for (LevelItem* item : stage->levels)
        if (item) levelItems.push_back(&item->GetTransform());
}

void LevelItems::Update_State() {
    const int unlocks = DataMgr::Level_Unlocks();
    bool grown = false;
    if (!stage_Template || !stage_Content) {
        eng::Log::Error("LevelItems: no stage template; the map keeps " + std::to_string(stages) + " stages");
    } else {
        // 10 unlocked levels need 2 stages, 11 need 3.
        while ((unlocks - 1) / 5 >= stages) {
            AddStage();
            grown = true;
        }
    }
    if (grown && content)
        content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                           static_cast<float>(stages) * kStageHeight + kContentMargin);
    scrollPos = ScrollPosition(unlocks, stages);
    if (com_Scroll) {
        com_Scroll->StopMovement();
        com_Scroll->SetNormalizedPosition({0, scrollPos});
    }
    for (size_t i = 0; i < stage_Items.size(); ++i)
        if (stage_Items[i]) stage_Items[i]->Update_State(static_cast<int>(i));
    if (GameMgr::GameDebug()) eng::Log::Info("共解锁更新：" + std::to_string(stages) + "个关卡阶段");
}
