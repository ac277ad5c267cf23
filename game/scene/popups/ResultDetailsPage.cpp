/*
 * Builds the page of a win that shows the stars, time, rank, reward wheel and closing buttons. The
 * stars are driven by clips named after the number earned, which find their targets by object
 * path, so the names used when building the slots and those in ResultStars must agree. Pointers to
 * the changing parts go into the Result_Info record, and the wheel goes to the panel's output. Two
 * button sets share the bottom edge, one for levels and one for challenges.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/MultiplierItem.h"
#include "game/ui/ViewRecords.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// Stars 1..k light up one after another; the others stay dark.
eng::ClipPtr ResultStars(int k) {
    // Each earned star adds 0.3 seconds: with k = 3 the clip lasts 1.2 and the last star, starting
    // at 0.75, settles at 1.05. With k = 0 it lasts 0.3 and just keeps the stars dark.
    auto clip = eng::MakeClip("ResultStars_" + std::to_string(k), 0.3f + 0.3f * static_cast<float>(k));
    for (int i = 0; i < 3; ++i) {
        const std::string gold = "Stars/Star" + std::to_string(i + 1) + "/Gold";
        const float at = 0.15f + 0.3f * static_cast<float>(i);
        if (i >= k) {
            // A star that was not earned is switched off explicitly, since an earlier clip may
            // have left it lit.
            clip->AddTrack(gold, eng::AnimProperty::Active).Key(0, 0, eng::KeyInterpolation::Step);
            continue;
        }
        // Off at the start, then on at 0.15, 0.45 or 0.75 seconds. Step keys make the switch
        // happen at once, with no values in between.
        clip->AddTrack(gold, eng::AnimProperty::Active)
            .Key(0, 0, eng::KeyInterpolation::Step)
            .Key(at, 1, eng::KeyInterpolation::Step);
        // The star lands from double size, dips to 0.92 and settles at 1 after 0.3 seconds, just
        // as the next one appears.
        clip->AddTrack(gold, eng::AnimProperty::LocalScale)
            .Key(at, eng::Vec3(2.0f), eng::KeyInterpolation::Smooth)
            .Key(at + 0.18f, eng::Vec3(0.92f), eng::KeyInterpolation::Smooth)
            .Key(at + 0.3f, eng::Vec3(1));
    }
    return clip;
}

}  // namespace

namespace Popups {

void ResultDetailsPage(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r,
                       PopupPanels::Built& out, float width) {
    eng::RectTransform& result = kit.Stretch("Result", win);
    r.obj_WinResult = &result.Owner();
    eng::RectTransform& stars = kit.Rect("Stars", result, {kTop, {0, -250}, {600, 200}});
    for (int i = 0; i < 3; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        // The middle star is larger and sits 24 higher than its neighbours, which stand 200 to
        // either side.
        const float size = i == 1 ? 190.0f : 160.0f;
        eng::RectTransform& slot = kit.Rect("Star" + std::to_string(i + 1), stars,
                                            {kCenter, {x, i == 1 ? 24.0f : 0.0f}, eng::Vec2(size)});
        eng::Image& dark = kit.Image("Dark", slot, hud.star, {0.32f, 0.27f, 0.24f, 0.55f},
                                     {kCenter, {0, 0}, eng::Vec2(size)});
        (void)dark;
        // The gold star covers a dark one of the same size, so hiding it leaves the dark shape in
        // the slot. It starts hidden until a clip turns it on.
        eng::Image& gold =
            kit.Image("Gold", slot, hud.star, eng::Color::White(), {kCenter, {0, 0}, eng::Vec2(size)});
        gold.GameObject().SetActive(false);
    }
    // The animation belongs on this object because the clip paths begin at its child "Stars".
    r.ani_Stars = result.Owner().AddComponent<eng::Animation>();
    // Four clips are needed, as a win with no stars has its own, "ResultStars_0".
    for (int k = 0; k <= 3; ++k) r.ani_Stars->AddClip(ResultStars(k));
    r.text_Timer = &kit.Label("Time", result, {}, 42, UiStyle::kInk, {kTop, {-150, -410}, {360, 60}});
    r.text_Rank = &kit.Label("Rank", result, {}, 42, UiStyle::kInk, {kTop, {150, -410}, {360, 60}});
    // The arguments are sample values, there so that the texts are complete before a real result
    // is written.
    LocalizationText::Show(*r.text_Timer, "result.time", {"00:00"});
    LocalizationText::Show(*r.text_Rank, "result.rank", {"1"});
    r.text_RankTips = &kit.Label("RankTips", result, "", 32, UiStyle::kInkSoft, {kTop, {0, -470}, {760, 50}});

    eng::Image& plate = kit.Image("WheelPlate", result, kit.art.card, {0.98f, 0.90f, 0.74f, 1},
                                  {kTop, {0, -720}, {760, 380}});
    kit.Label("Caption", plate.GetTransform(), "@result.wheel", 34, UiStyle::kInkSoft,
              {kTop, {0, -34}, {300, 46}});
    out.multiplier = HudWidgets::BuildMultiplier(kit.world, plate.GetTransform(), hud);
    out.multiplier->GameObject().TransformAs<eng::RectTransform>()->SetAnchoredPosition({0, -26});
    // The plate is centred at -720 and 380 high, so it ends at -910; this button, centred at -980
    // and 120 high, starts at -920, just below it.
    UiKit::ButtonParts reward =
        kit.Button("MultiplierReward", result, "MultiplierReward", "@result.wheel_video", UiStyle::kOrange,
                   {kTop, {0, -980}, {500, 120}}, kit.art.Get(Icon::Video));
    r.obj_RewardBtn = reward.obj;

    // Each button set has its own stretched holder, so one SetActive call swaps a whole row. Both
    // rows sit at height 110 and would overlap if shown together.
    eng::RectTransform& levelBtns = kit.Stretch("LevelBtns", result);
    PopupBuilder::ButtonRow(kit, levelBtns, width,
                            {{"Home", "@btn.home", UiStyle::kBlue, Icon::Home},
                             PopupChoice::Orange("Retry", "@btn.replay", Icon::Retry),
                             PopupChoice::Green("Next", "@btn.next", Icon::Next)},
                            110);
    r.obj_LevelBtns = &levelBtns.Owner();
    eng::RectTransform& challengeBtns = kit.Stretch("ChallengeBtns", result);
    PopupBuilder::ButtonRow(kit, challengeBtns, width,
                            {{"Home", "@btn.home_long", UiStyle::kBlue, Icon::Home},
                             PopupChoice::Orange("Retry", "@btn.retry_challenge", Icon::Retry)},
                            110);
    r.obj_ChallengeBtns = &challengeBtns.Owner();
    // The level buttons are the default; a challenge result has to swap the two holders.
    challengeBtns.Owner().SetActive(false);
}

}  // namespace Popups
