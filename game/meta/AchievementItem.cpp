/*
 * Draws one achievement row through MissionMgr and pays out its claim. A press must pass
 * AchievementClaimable before anything is paid. The props and the mission record then change
 * inside one transaction, and the displays follow.
 */
#include "game/meta/AchievementItem.h"

#include "engine/data/PrefStore.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"

void AchievementItem::Update_Progress(int target, int current) {
    if (MissionMgr::Draw_Progress(img_Progress, text_Progress, obj_Receive, obj_Disable, target, current))
        MissionMgr::Reward_Achievement = true;
}

void AchievementItem::Cliked() {
    SoundMgr::PlayOneShot(Clips::CLICK);
    MissionMgr* missions = MissionMgr::Instance;
    // Each press claims one step; a counter far past its target can be claimed again at once.
    if (!missions || !missions->AchievementClaimable(index)) return;
    Reward_Param shown;
    shown.items = {kReward, kReward, kReward, kReward};
    {
        // The inner block closes the transaction before the prop counts are redrawn and the reward
        // is shown.
        eng::PrefStore::Transaction claim;
        PropStock::Add(shown.items);
        missions->Receive_Achievement(index);
    }
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
    if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(shown);
}
