/*
 * Builds the result popup, which holds a win page and a fail page in one frame. The win page is
 * itself made of two stacked parts, ranking and details, built by their own functions and sharing
 * one panel and title. Everything that changes at run time is recorded in the canvas's
 * result_Info. After the build the win page shows its ranking, while the details, the close button
 * and the fail page are hidden.
 */
#include "game/scene/popups/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// A page of the result popup: its own panel and title ribbon (the pages differ in size).
eng::RectTransform& ResultPage(UiKit& kit, eng::Transform& parent, const char* name, eng::Vec2 size,
                               const eng::Color& ribbon, eng::Text*& title, const char* text) {
    // The title is returned through a reference to the caller's pointer, so the page's text field
    // in Result_Info is filled during the call.
    eng::RectTransform& page = kit.Panel(name, parent, {kCenter, {0, 0}, size});
    eng::Image& band = kit.Image("Ribbon", page, kit.art.pill, ribbon, {kTop, {0, 4}, {480, 100}});
    title = &kit.Label("Title", band.GetTransform(), text, 48, UiStyle::kLight, {kCenter, {0, 2}, {460, 84}});
    return page;
}

}  // namespace

namespace Popups {

void ResultPanel(PopupBuilder& b, const HudArt& hud, CanvasMgr& canvas, RankMgr& ranks,
                 PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    // The frame's own body stays out of sight: each page brings a panel of its size.
    constexpr eng::Vec2 kWin{900, 1360};
    PopupFrame f = b.Open("Result", GAME_POPUP::RESULT, "@result.title", kWin, nullptr);
    // These parts are found by name and hidden, not removed, so the list must match the children
    // Open creates. The content object itself stays active because both pages live under it.
    for (const char* part : {"Shadow", "Body", "Ribbon"}) f.content->Find(part)->Owner().SetActive(false);
    Result_Info& r = canvas.result_Info;

    eng::RectTransform& win =
        ResultPage(kit, *f.content, "Win", kWin, UiStyle::kOrange, r.text_WinTitles, "@result.win");
    r.obj_Win = &win.Owner();
    ResultRankingPage(kit, hud, win, r, ranks, out);
    ResultDetailsPage(kit, hud, win, r, out, kWin.x);
    // This has to follow ResultDetailsPage, which sets the pointer. Hiding the details leaves the
    // ranking as the first thing shown.
    r.obj_WinResult->SetActive(false);
    // The close button belongs to the win page and sends "Home", the same command as the Home
    // buttons. It starts hidden.
    r.obj_CancleBtn =
        kit.PlainIconButton("Close", win, "Home", Icon::Close, {kTopRight, {-8, -8}, {100, 100}}).obj;
    r.obj_CancleBtn->SetActive(false);

    eng::RectTransform& fail = ResultPage(kit, *f.content, "Fail", {840, 900}, {0.42f, 0.52f, 0.66f, 1},
                                          r.text_FailTitles, "@result.fail");
    r.obj_Fail = &fail.Owner();
    kit.Image("Glow", fail, kit.art.glow, {0.7f, 0.8f, 1, 0.5f}, {kTop, {0, -290}, {340, 340}});
    eng::Image& heart = kit.Icon("Heart", fail, Icon::Heart, {kTop, {0, -290}, {220, 220}});
    // The usual heart icon is tinted grey to mark the loss.
    heart.SetColor({0.62f, 0.62f, 0.66f, 1});
    kit.Label("Line", fail, "@result.fail_line", 40, UiStyle::kInk, {kTop, {0, -500}, {740, 60}});
    // The row width repeats the fail panel's own 840, not the frame's 900, so that the buttons are
    // spread within the narrower page.
    PopupBuilder::ButtonRow(kit, fail, 840,
                            {{"Home", "@btn.home", UiStyle::kBlue, Icon::Home},
                             PopupChoice::Orange("Retry", "@btn.retry", Icon::Retry)},
                            110);
    fail.Owner().SetActive(false);
}

}  // namespace Popups
