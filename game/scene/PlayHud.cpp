#include "game/scene/PlayHud.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/puzzle/UITileBar.h"
#include "game/scene/PlayWorld.h"
#include "game/scene/TileArt.h"
#include "game/scene/UiKit.h"
#include "game/ui/AdaptiveTool.h"
#include "game/ui/BelowWorldItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "game/ui/GridFlowItem.h"
#include "game/ui/WorldAreaItem.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;

// Rows of the top area, measured down from the top edge; all of them end above the tray.
constexpr float kRowTitle = -96;
constexpr float kRowCounters = -218;
constexpr float kRowRules = -330;

eng::Text& Counter(UiKit& kit, eng::Transform& top, const char* name, const char* caption, float x) {
    eng::Image& plate =
        kit.Image(name, top, kit.art.pill, UiStyle::kHudPlate, {kTop, {x, kRowCounters}, {320, 92}});
    kit.Label("Caption", plate.GetTransform(), caption, 30, {1, 1, 1, 0.85f}, {kLeft, {80, 0}, {130, 60}});
    return kit.Label("Value", plate.GetTransform(), "---", 46, UiStyle::kGold, {kRight, {-80, 0}, {140, 70}});
}

eng::SceneObject& RuleMarker(UiKit& kit, eng::Transform& row, const char* name, const char* caption,
                             const eng::Color& colour) {
    eng::Image& chip = kit.Image(name, row, kit.art.pill, colour, {kTop, {0, 0}, {170, 72}});
    kit.Label("Label", chip.GetTransform(), caption, 36, UiStyle::kLight, {kCenter, {0, 1}, {170, 60}});
    return chip.GameObject();
}

void TopArea(UiKit& kit, eng::Transform& view, CanvasMgr& canvas) {
    eng::RectTransform& top = kit.Band("Top", view, 1, 560);
    top.Owner().AddComponent<AdaptiveTool>()->rect = &top;
    Game_Info& g = canvas.game_Info;
    eng::Image& title =
        kit.Image("Title", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {0, kRowTitle}, {440, 100}});
    g.text_Level = &kit.Label("Level", title.GetTransform(), "关卡：1", 48, UiStyle::kLight,
                              {kCenter, {0, 1}, {420, 80}});
    g.text_Remain = &Counter(kit, top, "Remain", "剩余麻将", -180);
    g.text_Total = &Counter(kit, top, "Total", "组合种类", 180);
    // The markers of the level's rule close up in the middle of their row.
    eng::RectTransform& rules = kit.Rect("Rules", top, {kTop, {0, kRowRules + 36}, {800, 72}, {0.5f, 1}});
    auto* flow = rules.Owner().AddComponent<GridFlowItem>();
    flow->columns = 4;
    flow->cell = {170, 72};
    flow->spacing = {18, 0};
    g.obj_RuleChi = &RuleMarker(kit, rules, "RuleChi", "可吃", UiStyle::kGreen);
    g.obj_RulePeng = &RuleMarker(kit, rules, "RulePeng", "可碰", UiStyle::kBlue);
    g.obj_RuleGang = &RuleMarker(kit, rules, "RuleGang", "可杠", UiStyle::kPurple);
    g.obj_RuleKezi = &RuleMarker(kit, rules, "RuleKezi", "刻子", UiStyle::kOrange);
}

// Meld banners, hidden until a meld shows one.
void Banners(UiKit& kit, eng::Transform& view, CanvasMgr& canvas) {
    const char* words[4] = {"吃！", "碰！", "杠！", "刻子！"};
    const char* names[4] = {"FxChi", "FxPeng", "FxGang", "FxKezi"};
    for (int i = 0; i < 4; ++i) {
        eng::Text& t =
            kit.Label(names[i], view, words[i], 120, UiStyle::kGold, {kCenter, {0, 260}, {700, 160}});
        t.GameObject().SetActive(false);
        canvas.text_Fxs[static_cast<size_t>(i)] = &t.GameObject();
    }
}

std::array<eng::RectTransform*, 4> PropButtons(UiKit& kit, eng::Transform& view) {
    std::array<eng::RectTransform*, 4> rects{};
    const Icon icons[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};
    const eng::Color discs[4] = {
        UiStyle::kPurple, UiStyle::kBlue, UiStyle::kOrange, {0.24f, 0.70f, 0.86f, 1}};
    // Under the slot bar: at the bottom edge on 9:16, closer to the bar on taller screens.
    eng::RectTransform& row = kit.Band("Props", view, 0, 200);
    row.SetPivot({0.5f, 1});
    auto* follow = row.Owner().AddComponent<BelowWorldItem>();
    follow->point = {0, 0, PlayWorld::kBarZ - TileArt::kLength * 0.5f - 0.3f};
    follow->gap = 24;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Prop_" + std::to_string(i + 1);
        UiKit::ButtonParts b =
            kit.IconButton(name, row, name, icons[i], discs[i],
                           {kTop, {-330.0f + 220.0f * static_cast<float>(i), -100}, {134, 134}});
        b.command->dispatch = CommandButton::PropClick();
        eng::Transform& t = b.obj->GetTransform();
        eng::Image& count =
            kit.Image("Count", t, kit.art.circle, UiStyle::kRed, {kTopRight, {-12, -12}, {54, 54}});
        kit.Label("Text", count.GetTransform(), "1", 32, UiStyle::kLight, {kCenter, {0, 1}, {54, 54}});
        eng::Image& video =
            kit.Image("Video", t, kit.art.pill, UiStyle::kGreen, {kTopRight, {-18, -14}, {74, 50}});
        kit.Icon("Icon", video.GetTransform(), Icon::Video, {kCenter, {0, 0}, {56, 56}});
        video.GameObject().SetActive(false);
        rects[static_cast<size_t>(i)] = b.obj->TransformAs<eng::RectTransform>();
    }
    return rects;
}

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

UITileBar& TileBarOverlay(UiKit& kit, eng::Transform& overlay, const PlayHud::Anchors& a) {
    eng::RectTransform& bar = kit.Rect("TileBar", overlay, {kCenter, {0, 0}, {10, 10}});
    auto* ui = bar.Owner().AddComponent<UITileBar>();
    ui->obj_Bar = a.bar;
    ui->obj_Slot7 = a.slot7;
    ui->obj_Slot8 = a.slot8;
    ui->uiCamera = a.uiCamera;
    ui->obj_Slot7Reward = &SlotReward(kit, bar, "Slot7Reward", *ui);
    ui->obj_Slot8Reward = &SlotReward(kit, bar, "Slot8Reward", *ui);
    eng::Image& hand = kit.Icon("SlotHand", bar, Icon::Hand, {kCenter, {0, 0}, {120, 120}, {0.48f, 0.94f}});
    hand.GameObject().SetActive(false);
    ui->obj_SlotHand = &hand.GameObject();
    bar.Owner().SetActive(false);
    return *ui;
}

eng::SceneObject& SettingButtons(UiKit& kit, eng::Transform& overlay) {
    eng::RectTransform& band = kit.Band("SettingBtns", overlay, 1, 200);
    band.Owner().AddComponent<AdaptiveTool>()->rect = &band;
    kit.IconButton("Rule", band, "Rule", Icon::Book, UiStyle::kOrange,
                   {kTopLeft, {92, kRowTitle}, {112, 112}});
    kit.IconButton("Setting", band, "Setting", Icon::Gear, UiStyle::kBlue,
                   {kTopRight, {-92, kRowTitle}, {112, 112}});
    band.Owner().SetActive(false);
    return band.Owner();
}

}  // namespace

PlayHud::Built PlayHud::Build(UiKit& kit, eng::Transform& views, eng::Transform& overlay, CanvasMgr& canvas,
                              const Anchors& anchors) {
    Built out;
    eng::RectTransform& view = kit.Stretch("Game", views);
    out.view = &view.Owner();
    TopArea(kit, view, canvas);
    Banners(kit, view, canvas);
    out.props = PropButtons(kit, view);

    eng::RectTransform& tray = kit.Rect("Tray", view, {kCenter, {0, 0}, {10, 10}});
    auto* area = tray.Owner().AddComponent<WorldAreaItem>();
    area->min = {-PlayWorld::kTrayHalfWidth, 0, PlayWorld::kTrayNear};
    area->max = {PlayWorld::kTrayHalfWidth, 0, PlayWorld::kTrayFar};
    out.tray = &tray;

    eng::Image& fx = kit.Image("PropFx", view, nullptr, eng::Color::White(), {kCenter, {0, 0}, {140, 140}});
    fx.preserveAspect = true;
    fx.GameObject().SetActive(false);
    canvas.Img_PropFx = &fx;

    out.tileBar = &TileBarOverlay(kit, overlay, anchors);
    canvas.game_Info.obj_TileBar = &out.tileBar->GameObject();
    out.settingButtons = &SettingButtons(kit, overlay);
    canvas.menu_Info.obj_SettingBtns = out.settingButtons;
    view.Owner().SetActive(false);
    return out;
}
