/*
 * Builds the cheat canvas and finds it again on later calls. Ensure looks the root up by name and
 * runs Build only if no CheatMgr is there; the root survives scene loads, so a later scene gets
 * the same panel. Build puts the assets on the root first, then the canvas, the toggle button and
 * the hidden card, and last gives CheatMgr the card, the empty grid and a template for the action
 * buttons. The toggle and the close button share one handler, which calls CheatMgr.
 */
#include "game/scene/CheatPanel.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/UiKit.h"
#include "game/ui/CanvasFitTool.h"
#include "game/ui/CommandButton.h"
#include "game/ui/GridFlowItem.h"

namespace {
using namespace UiAnchor;

constexpr const char* kObjectName = "CheatMgr";
constexpr int kSortingOrder = 1000;  // over the curtain and every dialog
constexpr int kColumns = 3;
constexpr eng::Vec2 kCell{316, 92};
constexpr eng::Vec2 kSpacing{14, 14};
// Rounds up to whole rows: 30 buttons in 3 columns give (30 + 2) / 3 = 10. The 30 is not tied to
// the number of buttons really made, so more of them would outgrow the card.
constexpr int kRows = (30 + kColumns - 1) / kColumns;
constexpr float kTitleHeight = 104;
constexpr float kPadding = 24;
constexpr eng::Color kCard{0.07f, 0.11f, 0.15f, 0.94f};
constexpr eng::Color kTitleBar{0.13f, 0.20f, 0.26f, 1};
constexpr eng::Color kAction{0.22f, 0.36f, 0.46f, 1};
constexpr eng::Color kToggle{0.07f, 0.11f, 0.15f, 0.78f};

// Fits the card to the full grid: 3 * 316 + 2 * 14 + 48 = 1024 wide and 104 + 10 * 92 + 9 * 14 +
// 48 = 1198 high, which stays inside the 1080 by 1920 reference resolution set in Build.
eng::Vec2 CardSize() {
    const float w = kColumns * kCell.x + (kColumns - 1) * kSpacing.x + 2 * kPadding;
    const float h = kTitleHeight + kRows * kCell.y + (kRows - 1) * kSpacing.y + 2 * kPadding;
    return {w, h};
}

// The builder lambda keeps only a plain pointer to the art, so the art must outlive the template.
// SceneAssets on the panel's root sees to that.
std::shared_ptr<const eng::Template> ActionTemplate(const UiArt& art) {
    const UiArt* a = &art;
    return std::make_shared<eng::Template>(
        eng::RectTransform::MakeTemplate("Cheat", [a](eng::SceneObject& root) {
            UiKit kit(root.GetWorld(), *a);
            auto* rt = root.TransformAs<eng::RectTransform>();
            rt->SetSizeDelta(kCell);
            auto* bg = root.AddComponent<eng::Image>();
            bg->SetSprite(a->chip);
            bg->type = eng::Image::Type::Sliced;
            bg->SetColor(kAction);
            bg->raycastTarget = true;
            auto* b = root.AddComponent<eng::Button>();
            b->transition = eng::Button::Transition::ColorTintAndScale;
            b->pressedScale = 0.95f;
            b->SetTargetGraphic(bg);
            root.AddComponent<CommandButton>();
            eng::Text& label = kit.Label("Label", *rt, "", 34, UiStyle::kLight,
                                         {kCenter, {0, 0}, {kCell.x - 20, kCell.y - 12}});
            label.horizontalOverflow = eng::HorizontalWrap::Overflow;
            label.bestFit = true;
            label.bestFitMinSize = 18;
        }));
}

CheatMgr& Build(eng::World& w, std::shared_ptr<const GameAssets> assets) {
    eng::SceneObject& root = w.CreateObjectWith<eng::RectTransform>(kObjectName);
    root.SetDontDestroyOnLoad();
    // The assets are moved into the component here, so from now on they are reached through it and
    // not through the parameter.
    auto* keep = root.AddComponent<SceneAssets>(std::move(assets));
    const UiArt& art = *keep->Get().ui;
    auto* scaler = root.AddComponent<eng::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    root.AddComponent<CanvasFitTool>();
    auto* canvas = root.AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    auto* mgr = root.AddComponent<CheatMgr>();

    UiKit kit(w, art);
    eng::RectTransform& top = *root.TransformAs<eng::RectTransform>();
    UiKit::ButtonParts toggle =
        kit.Button("CheatToggle", top, "Cheat", "调试", kToggle, {kBottomLeft, {16, 16}, {132, 64}, {0, 0}});
    // The handler holds a Ref and tests it before the call, so a press after the manager is gone
    // does nothing.
    toggle.command->dispatch = [mgr = eng::Ref<CheatMgr>(mgr)](const std::string&) {
        if (mgr) mgr->Cheat_Click();
    };

    const eng::Vec2 size = CardSize();
    eng::RectTransform& card = kit.Rect("Cheats", top, {kCenter, {0, 0}, size});
    eng::Image& body = kit.Image("Body", card, art.card, kCard, {kCenter, {0, 0}, size});
    body.raycastTarget = true;  // taps between the buttons stay on the panel
    eng::RectTransform& bar = kit.Band("Title", card, 1, kTitleHeight);
    kit.Image("Bar", bar, art.card, kTitleBar, {kCenter, {0, 0}, {size.x, kTitleHeight}});
    kit.Label("Caption", bar, "调试面板", 42, UiStyle::kGold, {kLeft, {kPadding + 190, 0}, {380, 70}},
              eng::TextAnchor::MiddleLeft);
    UiKit::ButtonParts close = kit.Button("Close", bar, "CheatClose", "关闭", UiStyle::kRed,
                                          {kRight, {-kPadding - 80, 0}, {160, 70}});
    close.command->dispatch = toggle.command->dispatch;

    // The grid hangs from its top edge, 104 + 24 = 128 units below the card's top. Its own height
    // is 0, and the top pivot set next keeps that edge in place if the height changes.
    eng::RectTransform& grid = kit.Rect("Buttons", card, {kTop, {0, -kTitleHeight - kPadding}, {size.x, 0}});
    grid.SetPivot({0.5f, 1});
    auto* flow = grid.Owner().AddComponent<GridFlowItem>();
    flow->columns = kColumns;
    flow->cell = kCell;
    flow->spacing = kSpacing;

    mgr->cheats = &card.Owner();
    mgr->content = &grid;
    mgr->button = ActionTemplate(art);
    card.Owner().SetActive(false);
    return *mgr;
}

}  // namespace

namespace CheatPanel {

// When a panel already exists the assets passed in are not used; the panel keeps the set it was
// built with.
CheatMgr& Ensure(eng::World& world, std::shared_ptr<const GameAssets> assets) {
    if (eng::SceneObject* existing = world.Find(kObjectName, true))
        if (auto* mgr = existing->GetComponent<CheatMgr>()) return *mgr;
    return Build(world, std::move(assets));
}

}  // namespace CheatPanel
