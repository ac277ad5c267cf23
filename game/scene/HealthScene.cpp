/*
 * Assembles the start-up scene in one pass: the bridge and reward node, a camera that supplies the
 * backdrop colour, then an overlay canvas with the advice screen. The screen is left inactive and
 * handed to the Health component together with the forced language.
 */
#include "game/scene/HealthScene.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/Constant.h"
#include "game/platform/Health.h"
#include "game/platform/RewardNode.h"
#include "game/scene/UiKit.h"
#include "game/ui/CanvasFitTool.h"

namespace {
using namespace UiAnchor;

}  // namespace

void HealthScene::Build(eng::World& w, const UiArt& art, const GameScene::Options& options) {
    auto* bridge = w.CreateObject("Bridge").AddComponent<Constant>();
    bridge->isTest = options.isTest;
    bridge->debug = options.debug;
    bridge->languageOnEveryChannel = options.languageOnEveryChannel;
    RewardNode::Ensure(w);

    eng::SceneObject& camObj = w.CreateObject("Camera");
    auto* cam = camObj.AddComponent<eng::Camera>();
    cam->orthographic = true;
    // An empty mask keeps the camera from drawing any object; it contributes its background
    // colour, and the overlay canvas does not depend on it.
    cam->cullingMask = 0;
    cam->background = UiStyle::kTealDeep;

    eng::SceneObject& root = w.CreateObjectWith<eng::RectTransform>("HealthCanvas");
    root.AddComponent<eng::CanvasScaler>();
    root.AddComponent<CanvasFitTool>();
    auto* canvas = root.AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;

    UiKit kit(w, art);
    eng::RectTransform& screen = kit.Stretch("Health", root.GetTransform());
    kit.Cover("Background", screen, art.gradient, {0.12f, 0.38f, 0.42f, 1});
    kit.Icon("Emblem", screen, UiArt::Icon::Emblem, {kCenter, {0, 420}, {300, 300}});
    kit.Label("Title", screen, "@health.title", 64, UiStyle::kGold, {kCenter, {0, 160}, {900, 90}});
    kit.Label("Advice", screen, "@health.advice", 44, UiStyle::kLight, {kCenter, {0, -120}, {900, 360}});
    screen.Owner().SetActive(false);

    // Health sits on the canvas root and not on the screen it holds, so it stays active while the
    // screen is switched off.
    auto* health = root.AddComponent<Health>();
    health->health = &screen.Owner();
    health->forcedLang = options.lang;
}
