/*
 * Builds the dialog that opens a chest and shows the props it held. The chest carries an animation
 * that starts by itself, while the prop row, its cards, its amounts and the button group are
 * stored in RewardMgr, which can then drive the reveal. Both buttons are passed to Speak together
 * with that manager.
 */
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RewardMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/PropIconRow.h"
#include "game/scene/popups/RewardDialogs.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// The chest rocks on its feet while the reveal waits, then springs open as the props come out.
eng::ClipPtr ChestOpening() {
    // The length follows the reveal time but the keys below are fixed, the last at 1.3 s, so the
    // clip covers them only while kBoxRevealSeconds is at least 1.
    auto clip = eng::MakeClip("Chest_Open", static_cast<float>(RewardMgr::kBoxRevealSeconds) + 0.3f);
    auto& rock = clip->AddTrack("", eng::AnimProperty::LocalRotation);
    rock.Key(0, eng::Vec3(0));
    // Odd steps lean to 7 and even ones to -7, from 0.1 s to 0.8 s, so the chest is upright again
    // at 0.9 s, before the squash starts.
    for (int i = 1; i <= 8; ++i)
        rock.Key(0.1f * static_cast<float>(i), eng::Vec3(0, 0, i % 2 ? 7.0f : -7.0f),
                 eng::KeyInterpolation::Smooth);
    rock.Key(0.9f, eng::Vec3(0));
    // Squash and stretch: wide and low at 1.0 s, narrow and tall at 1.15 s, back to normal size at
    // 1.3 s.
    clip->AddTrack("", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.9f))
        .Key(0.9f, eng::Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(1.0f, eng::Vec3(1.25f, 0.85f, 1), eng::KeyInterpolation::Smooth)
        .Key(1.15f, eng::Vec3(0.9f, 1.15f, 1), eng::KeyInterpolation::Smooth)
        .Key(1.3f, eng::Vec3(1));
    return clip;
}

}  // namespace

namespace RewardDialogs {

void BoxDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr) {
    constexpr eng::Vec2 kSize{860, 900};
    const Frame f = Open(kit, root, "BoxReward", "@box.reward_title", kSize);
    mgr.obj_BoxReward = f.root;
    eng::RectTransform& c = *f.content;
    eng::SceneObject& lights = Lights(kit, c, -290, 520);
    (void)lights;
    eng::Image& chest = kit.Icon("Chest", c, Icon::Chest, {kTop, {0, -290}, {260, 260}});
    auto* open = chest.GameObject().AddComponent<eng::Animation>();
    open->playAutomatically = true;
    open->AddClip(ChestOpening());

    const PropIconRow props = PropIconRow::Build(kit, c, -545, {1, 1, 1, 1});
    mgr.row_BoxRewards = props.row;
    mgr.obj_BoxRewards = props.cards;
    mgr.text_BoxTexts = props.amounts;

    eng::RectTransform& buttons = kit.Stretch("Buttons", c);
    mgr.obj_BoxButtons = &buttons.Owner();
    // With two choices on 860 the width would be 360, so ButtonRow caps it at 340 and centres the
    // buttons at -182 and 182.
    for (UiKit::ButtonParts& b :
         PopupBuilder::ButtonRow(kit, buttons, kSize.x,
                                 {PopupChoice::Green("BoxReward", "@btn.claim"),
                                  PopupChoice::Orange("BoxDouble", "@btn.claim_double", Icon::Video)},
                                 110))
        Speak(*b.obj, mgr);
}

}  // namespace RewardDialogs
