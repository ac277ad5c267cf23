/*
 * Places the hand over one tile of the grid and keeps the stored flag that says whether it is
 * still wanted. Show needs the grid to be built already, and whichever of Show and Start runs
 * first sets started_, so a late Start cannot hide a hand that is already up.
 */
#include "game/arcade/ArcadeGuide.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/DataMgr.h"

void ArcadeGuide::Awake() {
    // Known before the view first shows, for a level entered straight from start-up.
    guided = DataMgr::ArcadeGuide();
}

void ArcadeGuide::Start() {
    // Shown before this view first ran (entered straight from start-up): the hand stays.
    if (started_) return;
    started_ = true;
    if (guide) guide->Owner().SetActive(false);
    guided = DataMgr::ArcadeGuide();
}

void ArcadeGuide::Show() {
    started_ = true;
    const ArcadeMgr* arcade = ArcadeMgr::Instance;
    const eng::Camera* main = eng::Camera::Main();
    if (!guide || !arcade || !main || arcade->tileObjs.size() <= static_cast<size_t>(kGuideTile)) return;
    // The tile and the hand are seen by different cameras, so the tile's place goes through screen
    // pixels and back onto the plane of the hand's parent. If that fails, the hand appears where
    // it last stood.
    const eng::Vec3 screen = main->WorldToScreenPoint(arcade->tileObjs[kGuideTile]->Position());
    const auto* plane = eng::RectTransform::Of(guide->Parent());
    eng::Vec3 world(0);
    if (plane &&
        eng::RectUtility::ScreenPointToWorldPointInRectangle(*plane, {screen.x, screen.y}, camera, world))
        guide->SetPosition(world);
    guide->Owner().SetActive(true);
}

void ArcadeGuide::Hide() {
    if (guided) {
        guided = false;
        DataMgr::SetArcadeGuide(false);
    }
    if (guide) guide->Owner().SetActive(false);
}
