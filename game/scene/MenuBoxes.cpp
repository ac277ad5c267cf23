/*
 * Builds the two reward boxes of the menu, one on each side, and hands their changing parts to the
 * BoxMgr on the canvas. Box makes one complete box, with ReadyGlow adding the rays behind the
 * chest, and returns the parts in a BoxParts. Build calls it twice with different icons, colours
 * and commands, then copies the pointers across. The BoxMgr therefore has to be on the canvas
 * object before Build runs.
 */
#include "game/scene/MenuBoxes.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/BoxMgr.h"
#include "game/scene/UiKit.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// The parts of a box that change after building. These are plain pointers into the scene tree, so
// they are good only as long as the box's objects live.
struct BoxParts {
    eng::Image* fill = nullptr;
    eng::Text* text = nullptr;
    eng::SceneObject* ready = nullptr;
};

// Rays that turn and breathe behind a box that can be opened.
eng::SceneObject& ReadyGlow(UiKit& kit, eng::RectTransform& box) {
    eng::RectTransform& ready = kit.Rect("Ready", box, {kCenter, {0, 30}, {240, 240}});
    // The glow is made after the chest, so it has to move to the first place among the siblings to
    // be drawn behind it.
    ready.SetSiblingIndex(0);
    eng::Image& rays =
        kit.Image("Rays", ready, kit.art.rays, {1, 0.88f, 0.45f, 0.95f}, {kCenter, {0, 0}, {240, 240}});
    auto turn = eng::MakeClip("Ready_Turn", 8, eng::WrapMode::Loop);
    // The empty path means the object that carries the Animation. A full turn in 8 seconds is 45
    // degrees a second, and it ends in the pose it began with, so the loop has no jump.
    turn->AddTrack("", eng::AnimProperty::LocalRotation).Key(0, eng::Vec3(0)).Key(8, eng::Vec3(0, 0, -360));
    auto* spin = rays.GameObject().AddComponent<eng::Animation>();
    spin->playAutomatically = true;
    spin->AddClip(std::move(turn));
    rays.GameObject().AddComponent<CalmClipItem>();
    // The pulse sits on the parent and the turn on the rays, so each clip drives its own object.
    // Between 0.9 and 1.1 the 240 unit glow swells from 216 to 264.
    auto pulse = eng::MakeClip("Ready_Pulse", 1.2f, eng::WrapMode::Loop);
    pulse->AddTrack("", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.9f), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1.1f), eng::KeyInterpolation::Smooth)
        .Key(1.2f, eng::Vec3(0.9f));
    auto* breathe = ready.Owner().AddComponent<eng::Animation>();
    breathe->playAutomatically = true;
    breathe->AddClip(std::move(pulse));
    ready.Owner().AddComponent<CalmClipItem>();
    ready.Owner().SetActive(false);
    return ready.Owner();
}

// Beside the start button: the chest, and under it the bar with what fills it (won levels or stars).
BoxParts Box(UiKit& kit, eng::Transform& menu, float x, const char* command, Icon icon,
             const eng::Color& disc, Icon filledBy) {
    BoxParts out;
    // The command doubles as the object's name, so renaming the object here also changes what the
    // chest sends.
    eng::RectTransform& box = kit.Rect(command, menu, {kBottom, {x, 452}, {200, 240}});
    kit.IconButton("Chest", box, command, icon, disc, {kCenter, {0, 30}, {124, 124}});
    out.ready = &ReadyGlow(kit, box);
    eng::Image& track =
        kit.Image("Track", box, kit.art.pill, UiStyle::kHudPlate, {kBottom, {0, 66}, {184, 42}});
    eng::Image& fill =
        kit.Image("Fill", track.GetTransform(), kit.art.chip, UiStyle::kGold, {kCenter, {0, 0}, {172, 32}});
    fill.type = eng::Image::Type::Filled;
    // Empty, to agree with the 0/5 the label starts with.
    fill.SetFillAmount(0);
    out.fill = &fill;
    // Added after the fill, so the icon covers the left end of the bar; the label is shifted 14
    // units right to make room.
    kit.Icon("By", track.GetTransform(), filledBy, {kLeft, {10, 0}, {48, 48}});
    out.text = &kit.Label("Progress", track.GetTransform(), "0/5", 28, UiStyle::kLight,
                          {kCenter, {14, 1}, {140, 40}});
    return out;
}

}  // namespace

void MenuBoxes::Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas) {
    const BoxParts level = Box(kit, menu, -345, "LevelBox", Icon::Chest, UiStyle::kOrange, Icon::Emblem);
    const BoxParts star = Box(kit, menu, 345, "StarBox", Icon::StarChest, UiStyle::kBlue, Icon::Star);
    BoxMgr* boxes = canvas.GetComponent<BoxMgr>();
    // Without a BoxMgr both boxes still stand in the menu, but keep their starting look: empty
    // bar, 0/5 and no glow.
    if (!boxes) return;
    boxes->levelFill = level.fill;
    boxes->levelProgress = level.text;
    boxes->levelReady = level.ready;
    boxes->starFill = star.fill;
    boxes->starProgress = star.text;
    boxes->starReady = star.ready;
}
