/*
 * Draws a daily mission row, fixes the prop it pays and handles its claim. The first
 * Update_Progress with a valid reward fills param, and later calls refresh only the progress.
 * Clicked pays through param's callback and marks the mission received in one transaction, then
 * shows the reward.
 */
#include "game/meta/DailyMissionItem.h"

#include "engine/core/SceneObject.h"
#include "engine/data/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"

void DailyMissionItem::Update_Progress(int target, int current, int reward, const eng::SpritePtr& icon) {
    if (MissionMgr::Draw_Progress(img_Progress, text_Progress, obj_Receive, obj_Disable, target, current))
        MissionMgr::Reward_Daily = true;
    // A set callback means the prop is already chosen. The range check keeps the index below
    // inside the four props; reward 2 gives {0, 0, 1, 0}.
    if (param.callback_Confirm || reward < 0 || reward > 3) return;
    if (img_Reward) {
        img_Reward->SetSprite(icon);
        img_Reward->GameObject().SetActive(true);
    }
    param.items = {0, 0, 0, 0};
    param.items[static_cast<size_t>(reward)] = 1;
    param.callback_Confirm = [items = param.items] { PropStock::Add(items); };
}

void DailyMissionItem::Hide() {
    eng::SceneObject& obj = GameObject();
    // Stops running tweens on the row before its scale is read and a new shrink begins.
    eng::Tweens::Kill(obj);
    if (obj.GetTransform().LocalScale() == eng::Vec3(0)) {
        obj.SetActive(false);
        return;
    }
    eng::Tweens::Scale(obj.GetTransform(), 0.0f, kHideSeconds).OnComplete([&obj] { obj.SetActive(false); });
}

void DailyMissionItem::Clicked() {
    SoundMgr::PlayOneShot(Clips::CLICK);
    MissionMgr* missions = MissionMgr::Instance;
    // A second press while the row shrinks away pays nothing more.
    if (!missions || !missions->DailyClaimable(index)) return;
    {
        // Paid with the claim, in one go, so the prop cannot be lost to a dialog never confirmed.
        eng::PrefStore::Transaction claim;
        if (param.callback_Confirm) param.callback_Confirm();
        missions->Receive_DailyMission(index);
    }
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
    Reward_Param shown;
    // Only the amounts are copied, not the paying callback, so the displayed reward carries no
    // second payment.
    shown.items = param.items;
    if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(shown);
}
