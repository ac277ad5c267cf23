#include "game/scene/ArcadeHud.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/ui/AdaptiveTool.h"
#include "game/ui/CanvasMgr.h"

namespace {
using namespace UiAnchor;
}

ArcadeHud::Built ArcadeHud::Build(UiKit& kit, eng::Transform& views, CanvasMgr& canvas) {
    Built out;
    eng::RectTransform& view = kit.Stretch("Arcade", views);
    eng::RectTransform& top = kit.Band("Top", view, 1, 400);
    top.Owner().AddComponent<AdaptiveTool>()->rect = &top;
    Arcade_Info& a = canvas.arcade_Info;
    eng::Image& title =
        kit.Image("Title", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {0, -96}, {440, 100}});
    a.text_Level =
        &kit.Label("Level", title.GetTransform(), {}, 48, UiStyle::kLight, {kCenter, {0, 1}, {420, 80}});
    LocalizationText::Show(*a.text_Level, "level.n", {"1"});

    // The bar is 400 units long so that the flag's x is the winning share times 400.
    eng::Image& plate =
        kit.Image("Progress", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {0, -226}, {700, 110}});
    a.text_Fill =
        &kit.Label("Count", plate.GetTransform(), {}, 34, UiStyle::kLight, {kLeft, {120, 0}, {220, 60}});
    LocalizationText::Show(*a.text_Fill, "arcade.stones", {"0"});
    eng::Image& track = kit.Image("Track", plate.GetTransform(), kit.art.pill, {0, 0, 0, 0.4f},
                                  {kRight, {-230, 0}, {400, 36}});
    eng::Image& fill =
        kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGold, {kCenter, {0, 0}, {400, 36}});
    fill.type = eng::Image::Type::Filled;
    fill.SetFillAmount(0);
    a.img_Fill = &fill;
    eng::RectTransform& flagAt = kit.Rect("FlagAt", track.GetTransform(), {kLeft, {0, 0}, {0, 0}});
    eng::RectTransform& flag = kit.Rect("Flag", flagAt, {kCenter, {0, 0}, {0, 0}});
    kit.Icon("Star", flag, UiArt::Icon::Star, {kCenter, {0, 30}, {56, 56}});
    a.Obj_Flag = &flag;

    // The arcade prop clears five tiles for a video.
    eng::RectTransform& row = kit.Band("Props", view, 0, 220);
    UiKit::ButtonParts prop =
        kit.IconButton("ArcadeProp", row, "ArcadeProp", UiArt::Icon::Prop1, UiStyle::kPurple,
                       {kCenter, {0, 10}, {140, 140}}, "@arcade.clear5");
    eng::Image& video = kit.Image("Video", prop.obj->GetTransform(), kit.art.pill, UiStyle::kGreen,
                                  {kTopRight, {-18, -14}, {74, 50}});
    kit.Icon("Icon", video.GetTransform(), UiArt::Icon::Video, {kCenter, {0, 0}, {56, 56}});
    out.hint = HudWidgets::AttachShakeTip(*prop.obj, "ArcadeProp");
    view.Owner().SetActive(false);
    out.view = &view.Owner();
    return out;
}
