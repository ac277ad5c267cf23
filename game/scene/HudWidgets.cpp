/*
 * Builds the in-game widgets as object trees. Each public builder opens a BuildScope before it
 * creates or adds anything, attaches the game component and stores in it the images, texts and
 * objects it works on; the small helpers above them set placement and look. The animation clips
 * are made here too and find their targets by object name, an empty path meaning the animated
 * object itself, so a renamed object needs its track renamed as well. Positions are in canvas
 * units with y upwards, the reverse of the painted art.
 */
#include "game/scene/HudWidgets.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/HudArt.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/MultiplierItem.h"
#include "game/ui/ParticleItem.h"
#include "game/ui/ShakeTipItem.h"
#include "game/ui/StarItem.h"
#include "game/ui/StarsItem.h"

namespace HudWidgets {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr Color kPanel{0.09f, 0.27f, 0.22f, 0.82f};  // dark jade
constexpr Color kTimeFill{1.0f, 0.80f, 0.26f, 1};
constexpr Color kComboNormal{1.0f, 0.58f, 0.16f, 1};
constexpr Color kComboFrozen{0.48f, 0.80f, 1.0f, 1};
constexpr Color kTextLight{1.0f, 0.97f, 0.88f, 1};
constexpr Color kScoreGold{1.0f, 0.86f, 0.30f, 1};
// The row's parts must fit this width, 360 to each side of the centre. The bar frame spans -240 to
// 200 and the 130 wide figure 220 to 350, with the clock at -340 to -256 on the left.
constexpr Vec2 kHudSize{720, 112};
constexpr float kBarX = -20;  // the icon or label on the left of the bar, the figure on its right
constexpr float kFigureX = 285;

// Both anchors are the same point, so the size delta is the real size and the position is the
// offset from that point to the pivot.
eng::SceneObject& Ui(eng::World& w, const std::string& name, eng::Transform& parent, Vec2 size,
                     Vec2 pos = {0, 0}, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    eng::SceneObject& o = w.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = o.TransformAs<eng::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}

// With the anchors at the parent's opposite corners and a zero size delta, the rectangle follows
// the parent's size.
eng::SceneObject& Stretch(eng::World& w, const std::string& name, eng::Transform& parent) {
    eng::SceneObject& o = w.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = o.TransformAs<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return o;
}

eng::Image* AddImage(eng::SceneObject& o, eng::SpritePtr sprite, const Color& c = Color::White(),
                     eng::Image::Type type = eng::Image::Type::Simple) {
    auto* img = o.AddComponent<eng::Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->type = type;
    // Pictures do not take taps, so they cannot block a button beneath them. BuildControlToggle
    // switches this back on for its own image.
    img->raycastTarget = false;
    return img;
}

eng::Text* AddText(eng::SceneObject& o, const std::string& s, int size, const Color& c,
                   eng::TextAnchor align) {
    auto* t = o.AddComponent<eng::Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetColor(c);
    t->alignment = align;
    // Overflow in both directions keeps a long figure or translation on show beyond its box
    // instead of wrapping or cutting it.
    t->horizontalOverflow = eng::HorizontalWrap::Overflow;
    t->verticalOverflow = eng::VerticalWrap::Overflow;
    t->raycastTarget = false;
    return t;
}

void AddOutline(eng::SceneObject& o, const Color& c, float distance) {
    auto* line = o.AddComponent<eng::Outline>();
    line->effectColor = c;
    // y is negated so that a positive distance points right and down.
    line->effectDistance = {distance, -distance};
}

// A dark groove with a white fill that drains from the right.
eng::Image* AddBar(eng::World& w, eng::Transform& parent, const HudArt& art, const Color& fill) {
    // The frame is 20 wider and 14 higher than the fill, which leaves a rim of 10 at the ends and
    // 7 above and below. The fill is returned because it is the part that changes; callers reach
    // the frame by its name.
    eng::SceneObject& frame = Ui(w, "Bar", parent, HudArt::kBarSize + Vec2(20, 14), {kBarX, 0});
    AddImage(frame, art.barFrame, Color::White(), eng::Image::Type::Sliced);
    eng::SceneObject& f = Ui(w, "Fill", frame.GetTransform(), HudArt::kBarSize);
    eng::Image* img = AddImage(f, art.barFill, fill, eng::Image::Type::Filled);
    img->fillMethod = eng::Image::FillMethod::Horizontal;
    img->fillOrigin = eng::Image::kOriginLeft;
    return img;
}

// Call this before adding other children, so the panel stays first among them. It returns the root
// and not the panel, which makes the later parts siblings of the background.
eng::Transform& HudPanel(eng::World& w, eng::SceneObject& root, const HudArt& art) {
    AddImage(Stretch(w, "Panel", root.GetTransform()), art.panel, kPanel, eng::Image::Type::Sliced);
    return root.GetTransform();
}

// The beat is over by 0.45 seconds and the rest of the 1.2 is stillness, so the loop reads as
// separate ticks. First and last keys are equal, which hides the seam.
eng::ClipPtr ClockPulse() {
    auto clip = eng::MakeClip(CountdownItem::kNormalClip, 1.2f, eng::WrapMode::Loop);
    clip->AddTrack("Clock", eng::AnimProperty::LocalScale)
        .Key(0, Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(0.15f, Vec3(1.12f), eng::KeyInterpolation::Smooth)
        .Key(0.45f, Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(1.2f, Vec3(1));
    clip->AddTrack("Clock", eng::AnimProperty::LocalRotation)
        .Key(0, Vec3(0), eng::KeyInterpolation::Smooth)
        .Key(0.1f, Vec3(0, 0, 8), eng::KeyInterpolation::Smooth)
        .Key(0.25f, Vec3(0, 0, -6), eng::KeyInterpolation::Smooth)
        .Key(0.4f, Vec3(0), eng::KeyInterpolation::Smooth)
        .Key(1.2f, Vec3(0));
    return clip;
}

// Pops in over the bar and rises from it as it fades.
eng::ClipPtr ScoreLine(float y) {
    auto clip = eng::MakeClip(kScoreClip, 0.9f);
    // The mask lets the track write y alone. The keys hold x = 0, and without the mask the line
    // would jump from its place over the bar to the middle of the panel.
    clip->AddTrack("", eng::AnimProperty::AnchoredPosition)
        .Mask(0b10)
        .Key(0, Vec3(0, y, 0), eng::KeyInterpolation::Smooth)
        .Key(0.9f, Vec3(0, y + 48, 0));
    clip->AddTrack("", eng::AnimProperty::LocalScale)
        .Key(0, Vec3(0.6f), eng::KeyInterpolation::Smooth)
        .Key(0.12f, Vec3(1.2f), eng::KeyInterpolation::Smooth)
        .Key(0.25f, Vec3(1));
    // Fully visible from 0.08 to 0.6 seconds, then faded out by the end, so nothing is left on
    // screen when the clip stops.
    clip->AddTrack("", eng::AnimProperty::Alpha).Key(0, 0).Key(0.08f, 1).Key(0.6f, 1).Key(0.9f, 0);
    return clip;
}

}  // namespace

CountdownItem* BuildCountdown(eng::World& w, eng::Transform& parent, const HudArt& art) {
    eng::World::BuildScope scope(w);
    // Anchor and pivot are both at the top centre, so -170 is the distance to the panel's upper
    // edge. At 112 high it ends at 282, leaving 18 before the combo panel, which starts at 300.
    eng::SceneObject& root = Ui(w, "Countdown", parent, kHudSize, {0, -170}, {0.5f, 1}, {0.5f, 1});
    eng::Transform& t = HudPanel(w, root, art);
    auto* item = root.AddComponent<CountdownItem>();

    eng::SceneObject& clock = Ui(w, "Clock", t, {84, 84}, {-kHudSize.x * 0.5f + 62, 0});
    AddImage(clock, art.clock);
    item->img_TimeFill = AddBar(w, t, art, kTimeFill);
    // Relies on the name AddBar gives the frame; the result is used unchecked, so the two names
    // must stay equal.
    eng::Transform& bar = *t.Find("Bar");
    for (int i = 0; i < 3; ++i) {
        // The stars divide the bar into quarters: at a width of 420 they stand at -105, 0 and 105
        // from its centre.
        const float x = HudArt::kBarSize.x * (static_cast<float>(i + 1) / 4.0f - 0.5f);
        eng::SceneObject& star = Ui(w, "Star_" + std::to_string(i + 1), bar, {54, 54}, {x, 4});
        AddImage(star, art.star);
        item->obj_Stars[i] = &star;
    }
    eng::SceneObject& time = Ui(w, "Time", t, {130, 60}, {kFigureX, 0});
    item->text_Timer = AddText(time, "00:00", 42, kTextLight, eng::TextAnchor::MiddleCenter);
    AddOutline(time, Color{0, 0, 0, 0.6f}, 2);

    // The animation belongs on the root because the clip's path "Clock" is looked up from there.
    item->ani_Timer = root.AddComponent<eng::Animation>();
    item->ani_Timer->AddClip(ClockPulse());
    root.AddComponent<CalmClipItem>();
    return item;
}

BatterItem* BuildBatter(eng::World& w, eng::Transform& parent, const HudArt& art) {
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = Ui(w, "Batter", parent, kHudSize, {0, -300}, {0.5f, 1}, {0.5f, 1});
    eng::Transform& t = HudPanel(w, root, art);
    auto* item = root.AddComponent<BatterItem>();
    item->color_Normal = kComboNormal;
    item->color_Disable = kComboFrozen;

    eng::SceneObject& label = Ui(w, "Label", t, {110, 60}, {-kHudSize.x * 0.5f + 62, 0});
    // The text is created empty; its wording comes from the localization key.
    LocalizationText::Show(*AddText(label, {}, 38, kTextLight, eng::TextAnchor::MiddleCenter), "hud.combo");
    eng::SceneObject& score = Ui(w, "Scores", t, {130, 60}, {kFigureX, 0});
    item->text_Scores = AddText(score, "0", 42, kScoreGold, eng::TextAnchor::MiddleCenter);
    AddOutline(score, Color{0, 0, 0, 0.6f}, 2);

    item->batter_Fill = AddBar(w, t, art, kComboNormal);

    // Used for both the resting place and the clip's first key, so the line does not jump when the
    // clip begins.
    constexpr float kLineY = 4;
    eng::SceneObject& line = Ui(w, "AddEff", t, {400, 70}, {kBarX, kLineY});
    item->text_AddEff = AddText(line, "", 44, kScoreGold, eng::TextAnchor::MiddleCenter);
    // Hidden until the clip drives the alpha.
    item->text_AddEff->SetAlpha(0);
    AddOutline(line, Color{0.45f, 0.16f, 0.02f, 0.9f}, 3);
    item->ani_Scores = line.AddComponent<eng::Animation>();
    item->ani_Scores->AddClip(ScoreLine(kLineY));
    return item;
}

MultiplierItem* BuildMultiplier(eng::World& w, eng::Transform& parent, const HudArt& art) {
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = Ui(w, "Multiplier", parent, {560, 300});
    auto* item = root.AddComponent<MultiplierItem>();
    eng::SceneObject& wheel = Ui(w, "Wheel", root.GetTransform(), HudArt::kWheelSize);
    AddImage(wheel, art.wheel);
    // The disc's centre is 14 pixels above the picture's bottom edge.
    const Vec2 hub(0, -HudArt::kWheelSize.y * 0.5f + 14);
    // One icon per sector at its middle angle, prop 4 (0..60 degrees) on the right.
    const float middles[4] = {30, 92.5f, 142.5f, 170};
    // Narrow sectors get smaller icons placed further out, where there is more room. The last one
    // covers 20 degrees, an arc of about 68 at a reach of 195, enough for an icon of 46.
    const float sizes[4] = {82, 82, 70, 46};
    const float reach[4] = {165, 165, 175, 195};
    for (int s = 0; s < 4; ++s) {
        const float a = middles[s] * eng::kDegToRad;
        // The sine is added here because y grows upwards. Sector 0, at 30 degrees and a reach of
        // 165, lands about 143 right of the hub and 82.5 above it.
        const Vec2 at = hub + Vec2(std::cos(a), std::sin(a)) * reach[s];
        eng::SceneObject& icon = Ui(w, "Prop" + std::to_string(MultiplierItem::PropOfSector(s)),
                                    wheel.GetTransform(), Vec2(sizes[s]), at);
        // Props count from 1 and the array from 0.
        AddImage(icon, art.props[MultiplierItem::PropOfSector(s) - 1]);
    }
    // 22 / 250 = 0.088 puts the pivot in the middle of the painted hub, so rotating the transform
    // swings the needle around it. The wheel and the root share a centre, so the same hub offset
    // serves the icons and the pointer.
    const float pivotX = HudArt::kPointerHub / HudArt::kPointerSize.x;
    eng::SceneObject& pointer =
        Ui(w, "Pointer", root.GetTransform(), HudArt::kPointerSize, hub, {0.5f, 0.5f}, {pivotX, 0.5f});
    AddImage(pointer, art.pointer);
    item->pointer = &pointer.GetTransform();
    return item;
}

// The stars all start at the root's centre and are listed in the order they are made. A count of
// zero gives an item with an empty list.
StarsItem* BuildStars(eng::World& w, eng::Transform& parent, const HudArt& art, int count,
                      eng::Transform* target) {
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = Ui(w, "Stars", parent, {10, 10});
    auto* item = root.AddComponent<StarsItem>();
    item->target = target;
    for (int i = 0; i < count; ++i) {
        eng::SceneObject& star = Ui(w, "Star_" + std::to_string(i), root.GetTransform(), {56, 56});
        AddImage(star, art.star);
        star.AddComponent<StarItem>();
        item->stars.push_back(&star);
    }
    return item;
}

namespace {

// Fills the clip through the callback before adding it, so the callback runs at once and nothing
// of it is kept. Unscaled time lets the burst play on while game time is slowed or stopped.
eng::Animation* AddBurst(eng::SceneObject& o, const std::string& name, float length,
                         const std::function<void(eng::AnimationClip&)>& tracks) {
    auto clip = eng::MakeClip(name, length);
    tracks(*clip);
    auto* anim = o.AddComponent<eng::Animation>();
    anim->useUnscaledTime = true;
    anim->playAutomatically = true;
    anim->AddClip(std::move(clip));
    return anim;
}

}  // namespace

ParticleItem* BuildLevelUpEffect(eng::World& w, eng::Transform& parent, const HudArt& art) {
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = Ui(w, "LevelUpFx", parent, {600, 600});
    // Switched off before any child is added, because the bursts are set to play by themselves and
    // would otherwise be able to start before the effect is wanted.
    root.SetActive(false);
    auto* item = root.AddComponent<ParticleItem>();

    eng::SceneObject& glow = Ui(w, "Glow", root.GetTransform(), {360, 360});
    AddImage(glow, art.ring, Color{1, 0.9f, 0.5f, 1});
    AddBurst(glow, "Glow_Burst", 1.0f, [](eng::AnimationClip& c) {
        c.AddTrack("", eng::AnimProperty::LocalScale).Key(0, Vec3(0.2f)).Key(0.7f, Vec3(1.6f));
        c.AddTrack("", eng::AnimProperty::Alpha).Key(0, 1).Key(0.3f, 1).Key(0.9f, 0);
    });
    item->fxs.push_back(&glow);

    eng::SceneObject& burst = Ui(w, "Burst", root.GetTransform(), {200, 200});
    AddImage(burst, art.star);
    AddBurst(burst, "Star_Burst", 1.9f, [](eng::AnimationClip& c) {
        c.AddTrack("", eng::AnimProperty::LocalScale)
            .Key(0, Vec3(0), eng::KeyInterpolation::Smooth)
            .Key(0.25f, Vec3(1.3f), eng::KeyInterpolation::Smooth)
            .Key(0.45f, Vec3(1))
            .Key(1.5f, Vec3(1))
            .Key(1.9f, Vec3(0.4f));
        c.AddTrack("", eng::AnimProperty::LocalRotation).Key(0, Vec3(0, 0, -40)).Key(0.45f, Vec3(0));
        c.AddTrack("", eng::AnimProperty::Alpha).Key(0, 1).Key(1.5f, 1).Key(1.9f, 0);
    });
    item->fxs.push_back(&burst);

    constexpr int kSparks = 8;
    for (int i = 0; i < kSparks; ++i) {
        // Starting at 22.5 degrees keeps the eight directions off the horizontal and vertical
        // axes; each spark flies 240 outwards.
        const float a = (22.5f + 45.0f * static_cast<float>(i)) * eng::kDegToRad;
        const Vec3 out(std::cos(a) * 240, std::sin(a) * 240, 0);
        // Delays of 0, 0.05 and 0.1 repeat around the circle, so neighbours do not leave together.
        // Even the latest spark arrives at 0.9 seconds, just as the fade begins.
        const float delay = 0.05f * static_cast<float>(i % 3);
        eng::SceneObject& spark = Ui(w, "Spark_" + std::to_string(i), root.GetTransform(), {64, 64});
        AddImage(spark, art.sparkle, i % 2 ? Color{1, 0.85f, 0.4f, 1} : Color::White());
        AddBurst(spark, "Spark_Burst", 1.3f, [out, delay](eng::AnimationClip& c) {
            c.AddTrack("", eng::AnimProperty::AnchoredPosition)
                .Key(delay, Vec3(0))
                .Key(delay + 0.8f, out, eng::KeyInterpolation::Smooth);
            c.AddTrack("", eng::AnimProperty::LocalScale)
                .Key(delay, Vec3(0.3f))
                .Key(delay + 0.3f, Vec3(1.2f))
                .Key(1.3f, Vec3(0.5f));
            c.AddTrack("", eng::AnimProperty::Alpha).Key(0, 0).Key(delay, 1).Key(0.9f, 1).Key(1.3f, 0);
        });
        item->fxs.push_back(&spark);
    }
    return item;
}

ShakeTipItem* AttachShakeTip(eng::SceneObject& target, const std::string& clipPrefix) {
    eng::World::BuildScope scope(target.GetWorld());
    // The item finds its clips by these names, so the same two strings go to the clips and to the
    // item.
    const std::string rest = clipPrefix + kDefaultSuffix, shake = clipPrefix + kShakeSuffix;
    auto* anim = target.AddComponent<eng::Animation>();
    auto restClip = eng::MakeClip(rest, 0.05f);
    // A single key at zero rotation: playing this clip sets the target upright again, wherever the
    // wobble left it.
    restClip->AddTrack("", eng::AnimProperty::LocalRotation).Key(0, Vec3(0));
    anim->AddClip(restClip);

    // A wobble, then a still moment, so repeats read as separate nudges.
    auto shakeClip = eng::MakeClip(shake, 1.1f);
    shakeClip->AddTrack("", eng::AnimProperty::LocalRotation)
        .Key(0, Vec3(0), eng::KeyInterpolation::Smooth)
        .Key(0.08f, Vec3(0, 0, 14), eng::KeyInterpolation::Smooth)
        .Key(0.2f, Vec3(0, 0, -12), eng::KeyInterpolation::Smooth)
        .Key(0.32f, Vec3(0, 0, 9), eng::KeyInterpolation::Smooth)
        .Key(0.44f, Vec3(0, 0, -6), eng::KeyInterpolation::Smooth)
        .Key(0.56f, Vec3(0))
        .Key(1.1f, Vec3(0));
    // The event sits at the very end, after the still moment, so it arrives at 1.1 seconds and not
    // when the wobble settles at 0.56.
    shakeClip->AddEvent(shakeClip->Length(), ShakeTipItem::kEndEvent);
    anim->AddClip(shakeClip);

    auto* item = target.AddComponent<ShakeTipItem>();
    item->defaultAni = rest;
    item->showAni = shake;
    return item;
}

ControlTool* BuildControlToggle(eng::World& w, eng::Transform& parent, const HudArt& art, CONTROL_TYPE type) {
    eng::World::BuildScope scope(w);
    static constexpr const char* kNames[3] = {"Sound", "Music", "Vibration"};
    // The value indexes both the names and the pictures, so CONTROL_TYPE has to stay within 0 to 2
    // and in the order sound, music, vibration.
    const auto index = static_cast<size_t>(type);
    eng::SceneObject& root = Ui(w, std::string(kNames[index]) + "Toggle", parent, {120, 120});
    // Starts with the picture for on; the tool receives both pictures below so that it can swap
    // them.
    auto* img = AddImage(root, art.toggles[index][1]);
    // AddImage turned this off, and the button needs the image to receive taps.
    img->raycastTarget = true;
    auto* tool = root.AddComponent<ControlTool>();
    tool->type = type;
    tool->img_Target = img;
    tool->img_Icons = art.toggles[index];
    auto* button = root.AddComponent<eng::Button>();
    button->transition = eng::Button::Transition::Scale;
    // The listener holds a plain pointer, which relies on the tool and the button living on the
    // same object.
    button->onClick.AddListener([tool] { tool->Clicked(); });
    return tool;
}

}  // namespace HudWidgets
