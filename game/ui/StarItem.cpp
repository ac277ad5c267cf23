/*
 * Runs one star's flight as two chained tweens, then scores in Land. From Show to landing takes
 * 0.4 + 0.2 + 0.5 = 1.1 seconds.
 */
#include "game/ui/StarItem.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/ui/StarsItem.h"

void StarItem::Show(const eng::Vec3& ringPos, const eng::Vec3& targetPos) {
    // The callbacks hold a Ref rather than this, so a star destroyed during its flight is skipped
    // instead of being used.
    eng::Ref<StarItem> self(this);
    eng::Tweens::LocalMove(GetTransform(), ringPos, kOutSeconds).OnComplete([self, targetPos] {
        StarItem* star = self.Get();
        if (!star) return;
        eng::Tweens::Move(star->GetTransform(), targetPos, kFlySeconds)
            .SetDelay(kPauseSeconds)
            .OnComplete([self] {
                if (StarItem* s = self.Get()) s->Land();
            });
    });
}

void StarItem::Land() {
    StarsItem* owner = owner_.Get();
    if (!owner && GameMgr::Instance) owner = GameMgr::Instance->stars;
    // Returning the star to its owner frees it for another launch.
    if (owner) owner->RemoveItem(&GameObject());
    DataMgr::SetGame_Scores(DataMgr::Game_Scores() + 1);
    GameObject().SetActive(false);
}
