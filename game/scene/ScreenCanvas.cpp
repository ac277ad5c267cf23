/*
 * Builds the game scene's whole interface as one object tree and returns pointers to the parts
 * that other code drives. Build makes the camera first, then the root with its scaler, canvas and
 * managers, and then passes one shared UiKit to the view, popup and overlay builders. Results flow
 * forward: what the HUD, arcade and popup builders return is copied into Built or linked into the
 * guide. The order matters, because later steps read the camera, canvas manager, hud and popups
 * made by earlier ones.
 */
#include "game/scene/ScreenCanvas.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GuideMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/scene/ArcadeHud.h"
#include "game/scene/ChallengeView.h"
#include "game/scene/LoadingView.h"
#include "game/scene/MenuView.h"
#include "game/scene/Overlays.h"
#include "game/scene/PlayHud.h"
#include "game/scene/PopupPanels.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/ResumePrompt.h"
#include "game/scene/popups/RewardDialogs.h"
#include "game/ui/BackKeyItem.h"
#include "game/ui/CanvasFitTool.h"
#include "game/ui/CanvasMgr.h"

ScreenCanvas::Built ScreenCanvas::Build(eng::World& w, const UiArt& art, const Needs& needs) {
    Built out;
    eng::SceneObject& camObj = w.CreateObject("UICamera");
    camObj.GetTransform().SetPosition({0, -500, 0});
    out.uiCamera = camObj.AddComponent<eng::Camera>();
    out.uiCamera->orthographic = true;
    out.uiCamera->orthographicSize = 5;
    // The mask selects no scene layers and the colour is not cleared, so what is already on screen
    // stays visible behind the canvas.
    out.uiCamera->cullingMask = 0;
    out.uiCamera->clearColor = false;
    out.uiCamera->depth = kCameraDepth;
    out.uiCamera->nearClip = 1;
    out.uiCamera->farClip = 200;

    eng::SceneObject& root = w.CreateObjectWith<eng::RectTransform>("UICanvas");
    auto* scaler = root.AddComponent<eng::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    auto* fit = root.AddComponent<CanvasFitTool>();
    fit->canvasUnitsPerWorldUnit = kCanvasUnitsPerWorldUnit;
    out.canvas = root.AddComponent<eng::Canvas>();
    out.canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    out.canvas->SetCamera(out.uiCamera);
    // The plane has to lie between the camera's clip distances, 1 and 200, or the canvas would be
    // cut away.
    out.canvas->planeDistance = 100;
    // Fitted by hand once the scaler, canvas and camera are in place, so the views below are built
    // under a canvas that is already fitted.
    fit->Fit();
    out.canvasMgr = root.AddComponent<CanvasMgr>();
    root.AddComponent<BackKeyItem>();
    CanvasMgr& canvas = *out.canvasMgr;
    // The gifts, the sign-in and the boxes sit with the canvas: the views and dialogs built below
    // wire themselves to them.
    root.AddComponent<GiftMgr>();
    root.AddComponent<DailyMgr>();
    root.AddComponent<BoxMgr>();
    eng::Transform& top = root.GetTransform();

    UiKit kit(w, art);
    eng::RectTransform& views = kit.Stretch("Views", top);
    // Each view is stored under its GAME_VIEW value used as an index, so a new view needs both an
    // enum value and a slot in this array.
    canvas.views[static_cast<size_t>(GAME_VIEW::LOADING)] = &LoadingView::Build(kit, views, canvas);
    canvas.views[static_cast<size_t>(GAME_VIEW::MENU)] =
        &MenuView::Build(kit, views, canvas, *needs.missions);
    canvas.views[static_cast<size_t>(GAME_VIEW::CHALLENGE)] = &ChallengeView::Build(kit, views, canvas);
    eng::RectTransform& controls = kit.Stretch("PlayControls", top);
    PlayHud::Anchors anchors{needs.bar, needs.slot7, needs.slot8, out.uiCamera};
    const PlayHud::Built hud = PlayHud::Build(kit, *needs.hud, views, controls, canvas, anchors);
    canvas.views[static_cast<size_t>(GAME_VIEW::GAME)] = hud.view;
    const ArcadeHud::Built arcade = ArcadeHud::Build(kit, views, canvas, out.uiCamera);
    canvas.views[static_cast<size_t>(GAME_VIEW::ARCADE)] = arcade.view;
    out.tileBar = hud.tileBar;
    out.countdown = hud.countdown;
    out.batter = hud.batter;
    out.shakeTips.assign(hud.shakeTips.begin(), hud.shakeTips.end());
    out.shakeTips.push_back(arcade.hint);
    out.arcadeTimer = arcade.countdown;
    out.arcadeGuide = arcade.guide;
    out.propTips.assign(hud.propTips.begin(), hud.propTips.end());

    // The hud, music, ranks and missions needs are dereferenced without a test and must be set by
    // the caller; arcade is passed on as a pointer.
    const PopupPanels::Built popups = PopupPanels::Build(kit, *needs.hud, top, canvas, *needs.music,
                                                         *needs.ranks, *needs.missions, needs.arcade);
    out.popups = popups.popups;
    out.multiplier = popups.multiplier;
    out.stars = popups.stars;
    out.levelUp = popups.levelUp;
    out.controls.assign(popups.controls.begin(), popups.controls.end());
    RewardDialogs::Build(kit, top);
    ResumePrompt::Build(kit, top);

    // The guide may be null, and then no tutorial overlay is made. Its rects come from both the
    // HUD and the popups, so this block has to follow both builds.
    if (GuideMgr* guide = needs.guide) {
        Overlays::BuildGuide(kit, top, *guide);
        guide->rect_Touched = hud.tray;
        guide->rect_Continue = popups.ruleContinue;
        guide->rect_Props = hud.props;
        guide->rect_Used = popups.propUse;
        guide->canvas = out.canvas;
        guide->camera = out.uiCamera;
    }
    out.messages = &Overlays::BuildMessages(kit, top);
    out.curtain = &Overlays::BuildCurtain(kit, top);
    return out;
}
