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

constexpr const char* kAdvice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n合理安排时间，"
    "享受健康生活。";
}  // namespace

void HealthScene::Build(eng::World& w, const UiArt& art, bool testMode, bool debug) {
    auto* bridge = w.CreateObject("Bridge").AddComponent<Constant>();
    bridge->isTest = testMode;
    bridge->debug = debug;
    RewardNode::Ensure(w);

    eng::SceneObject& camObj = w.CreateObject("Camera");
    auto* cam = camObj.AddComponent<eng::Camera>();
    cam->orthographic = true;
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
    kit.Label("Title", screen, "健康游戏忠告", 64, UiStyle::kGold, {kCenter, {0, 160}, {900, 90}});
    kit.Label("Advice", screen, kAdvice, 44, UiStyle::kLight, {kCenter, {0, -120}, {900, 360}});
    screen.Owner().SetActive(false);

    auto* health = root.AddComponent<Health>();
    health->health = &screen.Owner();
}
