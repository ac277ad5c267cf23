/*
 * Builds the heart plate and shares its parts between two holders: the count label goes to the
 * canvas's menu info, the countdown and the plate itself to the VitalityMgr looked up through the
 * canvas.
 */
#include "game/scene/menu/VitalityGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/VitalityMgr.h"
#include "game/scene/ScreenManagers.h"
#include "game/scene/UiKit.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

void VitalityGroup::Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas) {
    VitalityMgr& vitality = ScreenManager<VitalityMgr>(canvas);
    eng::Image& plate =
        kit.Image("Vitality", menu, kit.art.pill, UiStyle::kHudPlate, {kTopLeft, {236, -92}, {390, 88}});
    eng::Transform& t = plate.GetTransform();
    kit.Icon("Heart", t, Icon::Heart, {kLeft, {34, 2}, {96, 96}});
    canvas.menu_Info.text_Vitality =
        &kit.Label("Count", t, "5", 46, UiStyle::kLight, {kLeft, {118, 0}, {80, 70}});
    // Time to the next point, in its own darker well so it reads as a clock.
    eng::Image& well = kit.Image("Timer", t, kit.art.pill, {0, 0, 0, 0.28f}, {kLeft, {228, 0}, {128, 52}});
    vitality.textVitalityTime =
        &kit.Label("Time", well.GetTransform(), "15:00", 30, UiStyle::kGold, {kCenter, {0, 0}, {124, 44}});
    vitality.vitalityTimer = &well.GameObject();
    // Hidden until a countdown is to be shown; the time label is a child and goes with it.
    well.GameObject().SetActive(false);
    kit.IconButton("Add", t, "Vitality", Icon::Plus, UiStyle::kGreen, {kRight, {-36, 0}, {68, 68}});
    // The heart, count, timer and add button all hang from the plate, so this object switches the
    // whole group.
    vitality.vitalityInfo = &plate.GameObject();
}
