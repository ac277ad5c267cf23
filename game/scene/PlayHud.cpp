/*
 * Builds the widget tree of the play view and wires it up. Build creates the view and calls the
 * helpers in an order that also decides what covers what, since later siblings draw over earlier
 * ones. The helpers leave pointers in two places: in the canvas, which finds its texts, banners
 * and props there, and in the returned Built. The slot bar's controls and the pause buttons go
 * under the overlay, so they do not depend on the view being active. The view, the banners, the
 * bubbles and those overlay controls are left switched off.
 */
#include "game/scene/PlayHud.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/platform/LocalizationText.h"
#include "game/puzzle/UITileBar.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/PlayWorld.h"
#include "game/scene/TileArt.h"
#include "game/scene/UiKit.h"
#include "game/ui/AdaptiveTool.h"
#include "game/ui/BatterItem.h"
#include "game/ui/BelowWorldItem.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/GridFlowItem.h"
#include "game/ui/WorldAreaItem.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;

constexpr float kRowTitle = PlayHud::kRowTitle;

// A caption over its figure, on a dark plate beside the level title.
eng::Text& Counter(UiKit& kit, eng::Transform& top, const char* name, const char* caption, float x) {
    // The plate is 8 units taller than the title's, so its centre sits 4 higher and both end
    // level: -92 - 54 and -96 - 50 are both -146. At x 284 its inner edge is at 192, which leaves
    // 14 to the title's edge at 178.
    eng::Image& plate =
        kit.Image(name, top, kit.art.pill, UiStyle::kHudPlate, {kTop, {x, kRowTitle + 4}, {184, 108}});
    kit.Label("Caption", plate.GetTransform(), caption, 26, {1, 1, 1, 0.8f}, {kCenter, {0, 24}, {170, 36}});
    return kit.Label("Value", plate.GetTransform(), "---", 42, UiStyle::kGold,
                     {kCenter, {0, -18}, {170, 52}});
}

// The chip stays at 0, 0 because the row's GridFlowItem places it; its size has to match that
// item's cell of 150 by 60.
eng::SceneObject& RuleMarker(UiKit& kit, eng::Transform& row, const char* name, const char* caption,
                             const eng::Color& colour) {
    eng::Image& chip = kit.Image(name, row, kit.art.pill, colour, {kTop, {0, 0}, {150, 60}});
    kit.Label("Label", chip.GetTransform(), caption, 32, UiStyle::kLight, {kCenter, {0, 1}, {150, 52}});
    return chip.GameObject();
}

// The widgets Build needs again after TopArea returns, for Built and as targets of the flying
// icons.
struct TopParts {
    CountdownItem* countdown = nullptr;
    BatterItem* batter = nullptr;
};

// Fills the top band and the text and rule pointers in canvas.game_Info. The lowest row ends at
// -492, inside the band's height of 560.
TopParts TopArea(UiKit& kit, const HudArt& hud, eng::Transform& view, CanvasMgr& canvas) {
    eng::RectTransform& top = kit.Band("Top", view, 1, 560);
    top.Owner().AddComponent<AdaptiveTool>()->rect = &top;
    Game_Info& g = canvas.game_Info;
    eng::Image& title =
        kit.Image("Title", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {0, kRowTitle}, {356, 100}});
    g.text_Level =
        &kit.Label("Level", title.GetTransform(), {}, 46, UiStyle::kLight, {kCenter, {0, 1}, {340, 80}});
    // The label is built empty because its text takes an argument; 1 stands there until a level is
    // shown.
    LocalizationText::Show(*g.text_Level, "hud.level", {"1"});
    g.text_Remain = &Counter(kit, top, "Remain", "@hud.remain", -284);
    g.text_Total = &Counter(kit, top, "Total", "@hud.kinds", 284);

    TopParts parts;
    parts.countdown = HudWidgets::BuildCountdown(kit.world, top, hud);
    parts.countdown->GameObject().TransformAs<eng::RectTransform>()->SetAnchoredPosition(
        {0, PlayHud::kRowCountdown});
    parts.batter = HudWidgets::BuildBatter(kit.world, top, hud);
    parts.batter->GameObject().TransformAs<eng::RectTransform>()->SetAnchoredPosition(
        {0, PlayHud::kRowBatter});

    // The markers of the level's rule close up in the middle of their row.
    eng::RectTransform& rules =
        kit.Rect("Rules", top, {kTop, {0, PlayHud::kRowRules + 30}, {800, 60}, {0.5f, 1}});
    // The row hangs from its top edge: -462 + 30 = -432, and a height of 60 puts its centre back
    // on kRowRules. Four cells and three gaps need 4 * 150 + 3 * 16 = 648 of its 800 units.
    auto* flow = rules.Owner().AddComponent<GridFlowItem>();
    flow->columns = 4;
    flow->cell = {150, 60};
    flow->spacing = {16, 0};
    g.obj_RuleChi = &RuleMarker(kit, rules, "RuleChi", "@hud.rule_chi", UiStyle::kGreen);
    g.obj_RulePeng = &RuleMarker(kit, rules, "RulePeng", "@hud.rule_peng", UiStyle::kBlue);
    g.obj_RuleGang = &RuleMarker(kit, rules, "RuleGang", "@hud.rule_gang", UiStyle::kPurple);
    g.obj_RuleKezi = &RuleMarker(kit, rules, "RuleKezi", "@hud.rule_kezi", UiStyle::kOrange);
    return parts;
}

// The banner pops in over the heap, holds, rises as it fades and switches itself off.
eng::ClipPtr BannerClip(float y) {
    // Alpha reaches 0 at 1.0, just before the object goes inactive at 1.05, so the switch itself
    // is not seen.
    auto clip = eng::MakeClip("Banner_Pop", 1.05f);
    clip->AddTrack("", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.35f), eng::KeyInterpolation::Smooth)
        .Key(0.13f, eng::Vec3(1.15f), eng::KeyInterpolation::Smooth)
        .Key(0.24f, eng::Vec3(1))
        .Key(0.8f, eng::Vec3(1))
        .Key(1.05f, eng::Vec3(1.06f));
    clip->AddTrack("", eng::AnimProperty::Alpha).Key(0, 0.4f).Key(0.1f, 1).Key(0.8f, 1).Key(1.0f, 0);
    // The mask limits the track to y. The keys are absolute positions, so y must be the banner's
    // resting height: 210 rises to 256.
    clip->AddTrack("", eng::AnimProperty::AnchoredPosition)
        .Mask(0b10)
        .Key(0.8f, eng::Vec3(0, y, 0), eng::KeyInterpolation::Smooth)
        .Key(1.05f, eng::Vec3(0, y + 46, 0));
    // The path is the child's object name and must match the one given in Banners. Turning that
    // empty holder swings all four stars around the centre.
    clip->AddTrack("Glints", eng::AnimProperty::LocalRotation)
        .Key(0, eng::Vec3(0, 0, -20))
        .Key(1.05f, eng::Vec3(0, 0, 25));
    // Step holds the flag at 1 until the last key instead of blending it towards 0. The key's time
    // equals the clip's length; in a shorter clip it would not be reached and the banner would
    // stay on.
    clip->AddTrack("", eng::AnimProperty::Active)
        .Key(0, 1, eng::KeyInterpolation::Step)
        .Key(1.05f, 0, eng::KeyInterpolation::Step);
    return clip;
}

// The same banner for reduced motion: it fades in where it stands, holds and fades out.
eng::ClipPtr StillBannerClip() {
    auto clip = eng::MakeClip("Banner_Still", 1.05f);
    // Holds the scale at 1, since the popping clip ends at 1.06 and may have left that behind.
    clip->AddTrack("", eng::AnimProperty::LocalScale).Key(0, eng::Vec3(1));
    clip->AddTrack("", eng::AnimProperty::Alpha).Key(0, 0).Key(0.12f, 1).Key(0.8f, 1).Key(1.0f, 0);
    clip->AddTrack("", eng::AnimProperty::Active)
        .Key(0, 1, eng::KeyInterpolation::Step)
        .Key(1.05f, 0, eng::KeyInterpolation::Step);
    return clip;
}

// Meld banners, hidden until a meld shows one (KEZI melds show the PENG banner).
void Banners(UiKit& kit, eng::Transform& view, CanvasMgr& canvas) {
    // Serves both the resting position and the clip; if they differed, the banner would jump when
    // the position track takes hold.
    constexpr float kY = 210;
    // The order sets each banner's index in canvas.text_Fxs, from 0 for CHI to 3 for KEZI, so
    // moving a row changes which banner an index shows.
    const struct {
        const char* name;
        const char* word;
        eng::Color colour;
    } banners[4] = {{"FxChi", "@hud.fx_chi", UiStyle::kGreen},
                    {"FxPeng", "@hud.fx_peng", UiStyle::kBlue},
                    {"FxGang", "@hud.fx_gang", UiStyle::kPurple},
                    {"FxKezi", "@hud.fx_kezi", UiStyle::kOrange}};
    for (int i = 0; i < 4; ++i) {
        eng::RectTransform& root = kit.Rect(banners[i].name, view, {kCenter, {0, kY}, {600, 180}});
        // Lets the clips' alpha tracks fade the glow, ribbon, stars and word as one.
        root.Owner().AddComponent<eng::CanvasGroup>();
        kit.Image("Glow", root, kit.art.glow, {1, 0.9f, 0.55f, 0.75f}, {kCenter, {0, 0}, {720, 300}});
        eng::RectTransform& glints = kit.Rect("Glints", root, {kCenter, {0, 0}, {10, 10}});
        const eng::Vec2 at[4] = {{-250, 64}, {262, 58}, {-212, -70}, {236, -64}};
        // k % 2 picks the size: stars 0 and 2 get 54, stars 1 and 3 get 40.
        for (int k = 0; k < 4; ++k)
            kit.Icon("Glint" + std::to_string(k), glints, Icon::Star,
                     {kCenter, at[k], eng::Vec2(k % 2 ? 40.0f : 54.0f)});
        eng::Image& ribbon =
            kit.Image("Ribbon", root, kit.art.pill, banners[i].colour, {kCenter, {0, 0}, {420, 132}});
        kit.Image("Rim", ribbon.GetTransform(), kit.art.ring, {1, 1, 1, 0.55f},
                  {kCenter, {0, 0}, {420, 132}});
        eng::Text& t =
            kit.Label("Word", root, banners[i].word, 104, UiStyle::kLight, {kCenter, {0, 4}, {560, 140}});
        auto* outline = t.GameObject().AddComponent<eng::Outline>();
        outline->effectColor = {0.25f, 0.12f, 0.02f, 0.75f};
        outline->effectDistance = {4, -4};
        auto* anim = root.Owner().AddComponent<eng::Animation>();
        anim->AddClip(BannerClip(kY));
        anim->AddClip(StillBannerClip());
        anim->playAutomatically = true;
        // Must equal the name StillBannerClip gives its clip.
        root.Owner().AddComponent<CalmClipItem>()->calm = "Banner_Still";
        root.Owner().SetActive(false);
        canvas.text_Fxs[static_cast<size_t>(i)] = &root.Owner();
    }
}

// A round badge with a figure: the disc first, so the figure draws over it.
eng::Text& CountBadge(UiKit& kit, eng::Transform& button) {
    eng::RectTransform& rt = kit.Rect("Count", button, {kTopRight, {-12, -12}, {56, 56}});
    auto* disc = rt.Owner().AddComponent<eng::Image>();
    disc->SetSprite(kit.art.circle);
    disc->SetColor(UiStyle::kRed);
    // Neither the disc nor the figure takes taps, so a tap on the badge goes to the button
    // beneath.
    disc->raycastTarget = false;
    auto* t = rt.Owner().AddComponent<eng::Text>();
    t->SetText("1");
    t->SetFontSize(32);
    t->SetColor(UiStyle::kLight);
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return *t;
}

// The bubble's lower edge rests on the button's upper rim and never reaches the slot bar above.
constexpr float kTipLow = -50, kTipHigh = -40;

// Equal first and last keys let the loop repeat without a jump. The mask leaves x alone, so each
// bubble stays over its own button.
eng::ClipPtr TipBob() {
    auto clip = eng::MakeClip("Tip_Bob", 1.0f, eng::WrapMode::Loop);
    clip->AddTrack("", eng::AnimProperty::AnchoredPosition)
        .Mask(0b10)
        .Key(0, eng::Vec3(0, kTipLow, 0), eng::KeyInterpolation::Smooth)
        .Key(0.5f, eng::Vec3(0, kTipHigh, 0), eng::KeyInterpolation::Smooth)
        .Key(1.0f, eng::Vec3(0, kTipLow, 0));
    return clip;
}

// "Try this": a small bubble over a prop button (in the row beside it, so it does not shake with the
// button); tapping it opens the prop's page.
eng::SceneObject& PropTip(UiKit& kit, eng::Transform& row, float x, int index, CanvasMgr& canvas) {
    // Names count from 1 and index from 0: index 0 gives Tip1 and PropTip_1.
    const std::string n = std::to_string(index + 1);
    // With the pivot on the bottom edge, kTipLow is the height of the bubble's lower edge. The
    // bubble sits 36 left of the button's centre and its tail 36 right of its own, so the tail
    // points back at x.
    UiKit::ButtonParts b = kit.Button("Tip" + n, row, "PropTip_" + n, "", UiStyle::kCream,
                                      {kTop, {x - 36, kTipLow}, {156, 62}, {0.5f, 0}});
    b.image->SetSprite(kit.art.pill);
    kit.Icon("Tail", b.obj->GetTransform(), Icon::Tail, {kBottom, {36, -14}, {40, 30}});
    kit.Label("Text", b.obj->GetTransform(), "@hud.try", 30, UiStyle::kInk, {kCenter, {0, 1}, {150, 50}});
    eng::Ref<CanvasMgr> ref(&canvas);
    // Replaces the dispatch and ignores the command text, as index is captured. The reference is
    // tested first because the canvas may be gone by the time of a tap.
    b.command->dispatch = [ref, index](const std::string&) {
        if (!ref || !GameMgr::CompareState(GAME_STATE::GAME)) return;
        ref->PlaySound();
        // Set before the page opens, so a second tap fails the state check above. The content is
        // also filled first, so the page opens on this prop.
        GameMgr::Instance->state = GAME_STATE::PAUSED;
        ref->Set_PropContent(index);
        PopupMgr::Show(GAME_POPUP::PROP, false);
    };
    auto* bob = b.obj->AddComponent<eng::Animation>();
    bob->AddClip(TipBob());
    bob->playAutomatically = true;
    b.obj->AddComponent<CalmClipItem>();
    b.obj->SetActive(false);
    return *b.obj;
}

void PropButtons(UiKit& kit, eng::Transform& view, CanvasMgr& canvas, PlayHud::Built& out) {
    const Icon icons[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};
    const eng::Color discs[4] = {
        UiStyle::kPurple, UiStyle::kBlue, UiStyle::kOrange, {0.24f, 0.70f, 0.86f, 1}};
    // Under the slot bar: at the bottom edge on 9:16, closer to the bar on taller screens.
    eng::RectTransform& row = kit.Band("Props", view, 0, 200);
    // The row hangs down from the height BelowWorldItem gives it, and the buttons are measured
    // from that top edge.
    row.SetPivot({0.5f, 1});
    auto* follow = row.Owner().AddComponent<BelowWorldItem>();
    // The bar's plank reaches kLength * 0.5 + 0.25 from kBarZ, so this point lies 0.05 beyond its
    // near edge. If the plank's depth changes in PlayWorld, this has to follow.
    follow->point = {0, 0, PlayWorld::kBarZ - TileArt::kLength * 0.5f - 0.3f};
    follow->gap = 24;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Prop_" + std::to_string(i + 1);
        // Gives -330, -110, 110 and 330. The loop for the bubbles repeats the formula and must
        // stay in step with it.
        const float x = -330.0f + 220.0f * static_cast<float>(i);
        UiKit::ButtonParts b =
            kit.IconButton(name, row, name, icons[i], discs[i], {kTop, {x, -100}, {134, 134}});
        b.command->dispatch = CommandButton::PropClick();
        eng::Transform& t = b.obj->GetTransform();
        Game_Prop& p = canvas.props[static_cast<size_t>(i)];
        p.name = name;
        p.text_Count = &CountBadge(kit, t);
        // Shares the corner with the count badge and is made after it, so it draws over the badge
        // when switched on.
        eng::Image& video =
            kit.Image("Video", t, kit.art.pill, UiStyle::kGreen, {kTopRight, {-18, -14}, {74, 50}});
        kit.Icon("Icon", video.GetTransform(), Icon::Video, {kCenter, {0, 0}, {56, 56}});
        video.GameObject().SetActive(false);
        p.obj_Video = &video.GameObject();
        p.icon_Prop = kit.art.Get(icons[i]);
        // The matching trans_Target is set in Build, once the tray and the top widgets exist.
        p.trans_Origin = &t;
        out.props[static_cast<size_t>(i)] = b.obj->TransformAs<eng::RectTransform>();
        out.shakeTips[static_cast<size_t>(i)] = HudWidgets::AttachShakeTip(*b.obj, name);
    }
    // Over the buttons, so drawn after all of them.
    for (int i = 0; i < 3; ++i)
        out.propTips[static_cast<size_t>(i)] =
            &PropTip(kit, row, -330.0f + 220.0f * static_cast<float>(i), i, canvas);
}

// Both reward buttons run this same handler, and it does not pass on which of them was tapped.
eng::SceneObject& SlotReward(UiKit& kit, eng::Transform& bar, const char* name, UITileBar& owner) {
    // About one slot on screen; the overlay puts it over its 3D slot every frame.
    UiKit::ButtonParts b =
        kit.Button(name, bar, "SlotReward", "", UiStyle::kPurple, {kCenter, {0, 0}, {82, 104}});
    eng::Ref<UITileBar> ref(&owner);
    b.command->dispatch = [ref](const std::string&) {
        if (ref) ref->SlotReward();
    };
    eng::Transform& t = b.obj->GetTransform();
    kit.Icon("Video", t, Icon::Video, {kCenter, {0, 14}, {62, 62}});
    kit.Label("Plus", t, "+1", 30, UiStyle::kLight, {kCenter, {0, -30}, {80, 40}});
    return *b.obj;
}

// Gives UITileBar the 3D transforms and the camera along with the flat controls that belong over
// them.
UITileBar& TileBarOverlay(UiKit& kit, eng::Transform& overlay, const PlayHud::Anchors& a) {
    eng::RectTransform& bar = kit.Rect("TileBar", overlay, {kCenter, {0, 0}, {10, 10}});
    auto* ui = bar.Owner().AddComponent<UITileBar>();
    ui->obj_Bar = a.bar;
    ui->obj_Slot7 = a.slot7;
    ui->obj_Slot8 = a.slot8;
    ui->uiCamera = a.uiCamera;
    // The component has to exist by now, because the button's callback captures it.
    ui->obj_Slot7Reward = &SlotReward(kit, bar, "Slot7Reward", *ui);
    ui->obj_Slot8Reward = &SlotReward(kit, bar, "Slot8Reward", *ui);
    // The pivot near the upper edge makes the hand hang below the point it is set to.
    eng::Image& hand = kit.Icon("SlotHand", bar, Icon::Hand, {kCenter, {0, 0}, {120, 120}, {0.48f, 0.94f}});
    hand.GameObject().SetActive(false);
    ui->obj_SlotHand = &hand.GameObject();
    bar.Owner().SetActive(false);
    return *ui;
}

eng::SceneObject& SettingButtons(UiKit& kit, eng::Transform& overlay) {
    eng::RectTransform& band = kit.Band("SettingBtns", kit.Column("Column", overlay), 1, 200);
    // The same tool and row offset as the top band, to keep these buttons level with the title.
    band.Owner().AddComponent<AdaptiveTool>()->rect = &band;
    kit.IconButton("Rule", band, "Rule", Icon::Book, UiStyle::kOrange,
                   {kTopLeft, {92, kRowTitle}, {112, 112}});
    kit.IconButton("Setting", band, "Setting", Icon::Gear, UiStyle::kBlue,
                   {kTopRight, {-92, kRowTitle}, {112, 112}});
    band.Owner().SetActive(false);
    return band.Owner();
}

}  // namespace

// The 3D table has to be built first, as anchors carries its transforms. A second call on the same
// canvas would add another set of widgets and point the canvas at it.
PlayHud::Built PlayHud::Build(UiKit& kit, const HudArt& hud, eng::Transform& views, eng::Transform& overlay,
                              CanvasMgr& canvas, const Anchors& anchors) {
    Built out;
    eng::RectTransform& view = kit.Stretch("Game", views);
    out.view = &view.Owner();
    const TopParts top = TopArea(kit, hud, view, canvas);
    out.countdown = top.countdown;
    out.batter = top.batter;
    Banners(kit, view, canvas);
    PropButtons(kit, view, canvas, out);

    // The size of 10 by 10 is just a start value; WorldAreaItem gets the tray's bounds, 13.6 by
    // 13.4 in world units.
    eng::RectTransform& tray = kit.Rect("Tray", view, {kCenter, {0, 0}, {10, 10}});
    auto* area = tray.Owner().AddComponent<WorldAreaItem>();
    area->min = {-PlayWorld::kTrayHalfWidth, 0, PlayWorld::kTrayNear};
    area->max = {PlayWorld::kTrayHalfWidth, 0, PlayWorld::kTrayFar};
    out.tray = &tray;

    // Where the flying prop icons land: the heap for the tile props, the clock and the combo bar.
    canvas.props[0].trans_Target = &tray;
    canvas.props[1].trans_Target = &tray;
    // The builders must have set text_Timer and batter_Fill by now.
    canvas.props[2].trans_Target = &top.countdown->text_Timer->GetTransform();
    canvas.props[3].trans_Target = &top.batter->batter_Fill->GetTransform();

    // Starts without a sprite because one image serves all the props, whose pictures are kept in
    // icon_Prop. It is made last in the view, so it passes over the banners and buttons.
    eng::Image& fx = kit.Image("PropFx", view, nullptr, eng::Color::White(), {kCenter, {0, 0}, {140, 140}});
    fx.preserveAspect = true;
    fx.GameObject().SetActive(false);
    canvas.Img_PropFx = &fx;

    out.tileBar = &TileBarOverlay(kit, overlay, anchors);
    canvas.game_Info.obj_TileBar = &out.tileBar->GameObject();
    out.settingButtons = &SettingButtons(kit, overlay);
    canvas.menu_Info.obj_SettingBtns = out.settingButtons;
    // Switched off once everything is wired; the overlay's controls have switches of their own.
    view.Owner().SetActive(false);
    return out;
}
