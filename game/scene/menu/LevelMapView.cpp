/*
 * Builds the scrolling map with its first stage in place and a template for further ones, and
 * returns the LevelItems component that holds both. BuildStage serves the first stage and the
 * template alike, so every stage made through them has the same parts. Each stage fills a
 * LevelStageItem with its buttons, and each button fills a LevelItem with the pictures, labels,
 * colours and clips needed to show its state. Which state that is gets decided elsewhere; a press
 * on a disc goes to its LevelItem.
 */
#include "game/scene/menu/LevelMapView.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/LevelItem.h"
#include "game/meta/LevelItems.h"
#include "game/meta/LevelStageItem.h"
#include "game/scene/UiKit.h"
#include "game/ui/CommandButton.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;

// In the map's own units (drawn at LevelMapView::kScale).
constexpr float kDisc = 250;
// The plate is 390 wide, so at 355 it spans 160 to 550 from the line. That clears the rim, which
// ends at 136, and at the map's scale of 0.6 it reaches 330, inside the view's half width of 380.
constexpr float kSide = 355;  // centre of the cleared panel or the box mark, left or right of the line
constexpr float kLine = 40;

constexpr eng::Color kLocked{0.62f, 0.68f, 0.70f, 1};
constexpr eng::Color kTrack{0.03f, 0.14f, 0.17f, 0.55f};

// The track names are the names LevelButton gives its children, so renaming "Disc" or "Highlight"
// there needs the same change here. In both tracks the last key equals the first, which lets the
// loop restart without a jump.
eng::ClipPtr PulseClip() {
    auto clip = eng::MakeClip("LevelItem_Highlight", 1.2f, eng::WrapMode::Loop);
    clip->AddTrack("Disc", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1.1f), eng::KeyInterpolation::Smooth)
        .Key(1.2f, eng::Vec3(1));
    clip->AddTrack("Highlight", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.92f), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1.08f), eng::KeyInterpolation::Smooth)
        .Key(1.2f, eng::Vec3(0.92f));
    return clip;
}

// Holds the disc at full size, so that playing it after the pulse puts right a disc that was
// caught partway, say at 1.06.
eng::ClipPtr RestClip() {
    auto clip = eng::MakeClip("LevelItem_Normal", 0.05f);
    clip->AddTrack("Disc", eng::AnimProperty::LocalScale).Key(0, eng::Vec3(1)).Key(0.05f, eng::Vec3(1));
    return clip;
}

// Stars, best time and rank of a cleared level, on a dark plate beside its button.
void ClearedPanel(UiKit& kit, eng::Transform& item, LevelItem& level, float side) {
    eng::Image& plate = kit.Image("Completed", item, kit.art.chip, UiStyle::kHudPlate,
                                  {kCenter, {side * kSide, 0}, {390, 230}});
    eng::Transform& p = plate.GetTransform();
    // Each place gets a dark slot and a coloured star on top of it. Only the coloured ones go into
    // Obj_Stars, from left to right, so switching one off uncovers its slot.
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 at(-100.0f + 100.0f * static_cast<float>(i), 52);
        eng::Image& slot = kit.Icon("StarSlot" + std::to_string(i), p, Icon::Star, {kCenter, at, {92, 92}});
        slot.SetColor({0.1f, 0.1f, 0.1f, 0.45f});
        level.Obj_Stars.push_back(
            &kit.Icon("Star" + std::to_string(i), p, Icon::Star, {kCenter, at, {92, 92}}).GameObject());
    }
    kit.Icon("Clock", p, Icon::Prop3, {kCenter, {-150, -22}, {56, 56}});
    level.text_Time = &kit.Label("Time", p, "00:00", 48, UiStyle::kLight, {kCenter, {10, -22}, {260, 60}});
    kit.Icon("Trophy", p, Icon::Trophy, {kCenter, {-150, -80}, {52, 52}});
    level.text_Rank = &kit.Label("Rank", p, "0", 44, UiStyle::kGold, {kCenter, {10, -80}, {260, 56}});
    // Stars, time and rank are children of the plate, so this one object shows or hides them
    // together.
    level.obj_Completed = &plate.GameObject();
}

LevelItem& LevelButton(UiKit& kit, eng::Transform& stage, float y, float side) {
    eng::RectTransform& root = kit.Rect("Level", stage, {kCenter, {0, y}, {kDisc, kDisc}});
    auto* level = root.Owner().AddComponent<LevelItem>();

    // The glow comes before the rim and disc so that it lies behind them. The halo is its child
    // and therefore appears and pulses with it.
    eng::Image& glow = kit.Image("Highlight", root, kit.art.glow, {1, 0.86f, 0.42f, 0.9f},
                                 {kCenter, {0, 0}, {kDisc * 2, kDisc * 2}});
    kit.Image("Halo", glow.GetTransform(), kit.art.circle, UiStyle::kGold,
              {kCenter, {0, -4}, {kDisc + 64, kDisc + 64}});
    level->obj_Highlight = &glow.GameObject();

    kit.Image("Rim", root, kit.art.circle, UiStyle::kTealDeep, {kCenter, {0, -8}, {kDisc + 22, kDisc + 22}});
    eng::Image& disc =
        kit.Image("Disc", root, kit.art.circle, eng::Color::White(), {kCenter, {0, 0}, {kDisc, kDisc}});
    disc.raycastTarget = true;
    kit.Image("Gloss", disc.GetTransform(), kit.art.glow, {1, 1, 1, 0.3f},
              {kCenter, {0, kDisc * 0.2f}, {kDisc * 0.75f, kDisc * 0.45f}});
    level->img_Button = &disc;
    // One circle serves all three states; only the tints set below tell them apart.
    level->img_Disabled = level->img_Normal = level->img_Highlight = kit.art.circle;
    level->tint_Disabled = kLocked;
    level->tint_Normal = UiStyle::kCream;
    level->tint_Highlight = UiStyle::kOrange;
    level->number_Dark = UiStyle::kInk;
    level->text_Level =
        &kit.Label("Number", disc.GetTransform(), "1", 100, UiStyle::kInk, {kCenter, {0, 4}, {kDisc, 130}});

    level->button = disc.GameObject().AddComponent<eng::Button>();
    level->button->SetTargetGraphic(&disc);
    // The disc pulses on its own animation; the press only tints it.
    level->button->transition = eng::Button::Transition::ColorTint;
    level->button->disabledColor = {0.92f, 0.92f, 0.92f, 1};
    level->command = disc.GameObject().AddComponent<CommandButton>();
    // The handler tests its reference at each press, so Clicked is never called through an empty
    // one.
    eng::Ref<LevelItem> self(level);
    level->command->dispatch = [self](const std::string&) {
        if (self) self->Clicked();
    };

    ClearedPanel(kit, root, *level, side);
    // With side 1 the box is centred at 355 - 90 = 265 and spans 180 to 350, on the same ground as
    // the cleared plate.
    level->obj_BoxReward =
        &kit.Icon("Box", root, Icon::Chest, {kCenter, {side * (kSide - 90), 10}, {170, 170}}).GameObject();

    level->animation = root.Owner().AddComponent<eng::Animation>();
    // Made on the first call and then shared by all level buttons, so a change to either clip
    // would show on every level.
    static const eng::ClipPtr pulse = PulseClip(), rest = RestClip();
    level->animation->AddClip(rest);
    level->animation->AddClip(pulse);
    return *level;
}

// A stage: the line through its height and five buttons on it, the cleared panels taking turns left
// and right.
void BuildStage(UiKit& kit, eng::RectTransform& root) {
    // Anchored to the bottom edge of its parent with the pivot in its own middle, a stage is
    // placed by the height of its centre. Setting this here covers both the first stage and the
    // template's root.
    root.SetAnchors({0.5f, 0}, {0.5f, 0});
    root.SetPivot(eng::Vec2(0.5f));
    root.SetSizeDelta({kDisc, LevelItems::kStageHeight});
    auto* stage = root.Owner().AddComponent<LevelStageItem>();
    const float h = LevelItems::kStageHeight;
    kit.Image("Track", root, nullptr, kTrack, {kCenter, {0, 0}, {kLine, h}});
    // The gold is 28 wide on a track of 40, which leaves 6 units of track visible on each side. As
    // a vertical fill from the bottom, it climbs by its fill amount while its size stays the same.
    eng::Image& fill = kit.Image("Fill", root, nullptr, UiStyle::kGold, {kCenter, {0, 0}, {kLine - 12, h}});
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Vertical;
    fill.fillOrigin = eng::Image::kOriginBottom;
    stage->fill = &fill;
    for (size_t i = 0; i < stage->levels.size(); ++i) {
        // The values are fractions of the stage's height from its bottom, while y is measured from
        // its middle: 0.5 gives 0 and 0.1 gives -0.4 * h.
        const float y = (LevelStageItem::values[i] - 0.5f) * h;
        stage->levels[i] = &LevelButton(kit, root, y, 1.0f);
    }
}

}  // namespace

LevelItems& LevelMapView::Build(UiKit& kit, eng::Transform& menu, CanvasMgr&) {
    using namespace UiAnchor;
    // Between the counters and the start strip, at any height of screen.
    eng::RectTransform& view = kit.Rect("LevelMap", menu, {kBottom, {0, 0}, {kWidth, 0.0f}});
    // The anchors stretch the view over the menu's height and the offsets then trim it, leaving
    // the menu's height less 560 + 350. A menu 1920 high gives a view 1010 high and 760 wide.
    view.SetAnchors({0.5f, 0}, {0.5f, 1});
    view.SetPivot({0.5f, 0});
    view.SetOffsetMin({-kWidth * 0.5f, kClearBottom});
    view.SetOffsetMax({kWidth * 0.5f, -kClearTop});
    // Catches drags between the buttons; draws nothing.
    auto* catcher = view.Owner().AddComponent<eng::Image>();
    catcher->SetColor({0, 0, 0, 0});
    catcher->raycastTarget = true;
    auto* scroll = view.Owner().AddComponent<eng::ScrollRect>();
    scroll->vertical = true;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollRect::Movement::Elastic;

    // The width is divided by the scale so that the content, once shrunk, is as wide as the view:
    // 760 / 0.6 is about 1267, drawn as 760.
    eng::RectTransform& content = kit.Rect("Content", view, {kBottom, {0, 0}, {kWidth / kScale, 0.0f}});
    content.SetPivot({0.5f, 0});
    content.SetLocalScale(eng::Vec3(kScale));
    // Room for the single stage built here plus the margin, in units before scaling; further
    // stages need a taller content.
    content.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                      LevelItems::kStageHeight + LevelItems::kContentMargin);
    scroll->SetContent(&content);
    scroll->SetViewport(&view);
    eng::RectTransform& stages = kit.Rect("Stages", content, {kBottom, {0, 0}, {0, 0}});
    stages.SetPivot({0.5f, 0});

    auto* map = view.Owner().AddComponent<LevelItems>();
    map->content = &content;
    map->stage_Content = &stages;
    map->com_Scroll = scroll;
    const UiArt* art = &kit.art;
    // The template can run long after this call, so it captures the art and not the kit, and makes
    // a fresh kit for the world of each new root. The art has to live as long as the template.
    map->stage_Template = std::make_shared<eng::Template>(
        eng::RectTransform::MakeTemplate("Stage", [art](eng::SceneObject& root) {
            UiKit stageKit(root.GetWorld(), *art);
            BuildStage(stageKit, *root.TransformAs<eng::RectTransform>());
        }));

    eng::RectTransform& first =
        kit.Rect("Stage", stages, {kBottom, {0.0f, LevelItems::kFirstStageY}, {0, 0}});
    BuildStage(kit, first);
    // The first stage does not come from the template, so it is entered in the lists by hand. The
    // level transforms follow the order of the stage's levels.
    map->stage_Items.push_back(first.Owner().GetComponent<LevelStageItem>());
    for (LevelItem* item : map->stage_Items.back()->levels) map->levelItems.push_back(&item->GetTransform());
    return *map;
}
