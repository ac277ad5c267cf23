/*
 * Tests how dialogs open and close through PopupMgr, and how PopupItem animates a panel by itself.
 * The fixture builds six panels with a backdrop each, plus one shared backdrop, and lets a frame
 * pass so that the manager knows them. Tests call the static Show and Hide, then run the world for
 * 0.4 s, long enough for an opening or a closing, before looking at scales, alphas, callbacks and
 * what the host heard. The second argument selects the combined form: such a show raises the
 * shared backdrop and such a hide leaves it up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupItem.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/platform/Constant.h"
#include "support/SceneFixture.h"
#include "support/ScopedHost.h"

namespace {

// A few dialogs on a bare canvas, a bridge that talks to a recording host, and the game flow's state.
class Popups : public SceneFixture {
protected:
    Popups() {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& canvas = world->CreateObjectWith<eng::RectTransform>("Canvas");
        canvas.AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
        eng::SceneObject& managers = world->CreateObject("Managers");
        managers.AddComponent<Constant>()->isTest = false;
        game = managers.AddComponent<GameMgr>();
        eng::SceneObject& root = Rect("Popups", canvas.GetTransform());
        mgr = root.AddComponent<PopupMgr>();
        mgr->mask = Rect("SharedMask", root.GetTransform()).AddComponent<eng::Image>();
        // DAILY must stay out of this list: the test of an unregistered dialog needs a type
        // without a panel.
        for (GAME_POPUP p : {GAME_POPUP::SETTING, GAME_POPUP::SELECTED, GAME_POPUP::RESULT,
                             GAME_POPUP::VITALITY, GAME_POPUP::LVUP, GAME_POPUP::SHOP})
            mgr->popups.push_back(Panel(root.GetTransform(), p));
    }
    void SetUp() override {
        Step();  // the flow's first frame registers the dialogs
        // What start-up reported is dropped, so that exact comparisons such as states being {3}
        // see just the test's own calls.
        host->states.clear();
        host->calls.clear();
        errors.clear();
    }

    eng::SceneObject& Rect(const std::string& name, eng::Transform& parent) {
        return world->CreateObjectWith<eng::RectTransform>(name, &parent);
    }
    // Gives one view the parts it animates. Its fade is the dialog's private backdrop; its mask is
    // an object that is on while the dialog opens, not the manager's shared mask.
    PopupView* Panel(eng::Transform& parent, GAME_POPUP type) {
        eng::SceneObject& panel = Rect(GamePopupName(type), parent);
        auto* v = panel.AddComponent<PopupView>();
        v->type = type;
        v->fade = Rect("Fade", panel.GetTransform()).AddComponent<eng::Image>();
        v->content = &Rect("Content", panel.GetTransform()).GetTransform();
        v->mask = &Rect("Blocker", panel.GetTransform());
        views[type] = v;
        return v;
    }
    float MaskAlpha() const { return mgr->mask->Alpha(); }
    bool MaskShown() const { return mgr->mask->GameObject().ActiveSelf(); }
    // The type must be one the constructor built: operator[] would insert a null view for another
    // type, and the call would dereference it.
    bool Shown(GAME_POPUP p) { return views[p]->GameObject().ActiveSelf(); }
    float Scale(GAME_POPUP p) { return views[p]->content->LocalScale().x; }
    int BannerRemovals() const {
        return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), "destroyBanner"));
    }

    ScopedHost host;
    GameMgr* game = nullptr;
    PopupMgr* mgr = nullptr;
    std::map<GAME_POPUP, PopupView*> views;
};

TEST_F(Popups, InitHidesEveryDialogAndTheBackdrop) {
    for (auto& [type, view] : views) EXPECT_FALSE(view->GameObject().ActiveSelf()) << GamePopupName(type);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(MaskAlpha(), 0);
    EXPECT_EQ(mgr->popupDict.size(), views.size());
    EXPECT_FALSE(mgr->masking);
}

TEST_F(Popups, CombinedResultRaisesTheSharedBackdropAndTellsTheHost) {
    bool opened = false;
    // The content grows from 0.5 to 1, and the callback comes between 0.2 s and 0.4 s; by then the
    // panel's mask is off again.
    PopupMgr::Show(GAME_POPUP::RESULT, true, [&] { opened = true; });
    EXPECT_EQ(host->states, std::vector<int>{3});
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(mgr->masking);
    EXPECT_FLOAT_EQ(Scale(GAME_POPUP::RESULT), 0.5f);
    EXPECT_EQ(views[GAME_POPUP::RESULT]->fade->Alpha(), 0);  // its own backdrop stays clear
    EXPECT_TRUE(views[GAME_POPUP::RESULT]->mask->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(opened);
    RunSeconds(0.2);
    EXPECT_TRUE(opened);
    EXPECT_NEAR(MaskAlpha(), 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(Scale(GAME_POPUP::RESULT), 1);
    EXPECT_FALSE(views[GAME_POPUP::RESULT]->mask->ActiveSelf());

    PopupMgr::Show(GAME_POPUP::LVUP, false);
    EXPECT_EQ(host->states, std::vector<int>{3});  // the level-up notice has no host state
    RunSeconds(0.4);
    EXPECT_NEAR(views[GAME_POPUP::LVUP]->fade->Alpha(), 0.8f, 1e-4);  // not combined: its own backdrop
}

TEST_F(Popups, OpenAndCloseAnimationsRunWhileTheGameIsFrozen) {
    // RunSeconds still advances unscaled time at scale 0, so the callbacks arrive only if the
    // animations ignore the time scale.
    world->GetTime().SetTimeScale(0);
    bool opened = false, closed = false;
    PopupMgr::Show(GAME_POPUP::SELECTED, true, [&] { opened = true; });
    RunSeconds(0.4);
    EXPECT_TRUE(opened);
    PopupMgr::Hide(GAME_POPUP::SELECTED, true, [&] { closed = true; });
    RunSeconds(0.4);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Shown(GAME_POPUP::SELECTED));
}

TEST_F(Popups, CombinedCloseKeepsTheBackdropForTheNextDialogAPlainCloseLowersIt) {
    PopupMgr::Show(GAME_POPUP::SELECTED, true);
    RunSeconds(0.4);
    bool closed = false;
    PopupMgr::Hide(GAME_POPUP::SELECTED, true, [&] { closed = true; });
    // Closing takes between 0.3 s and 0.4 s. The panel stays active until it ends, and the content
    // is left at 0.35, not at its open size.
    RunSeconds(0.3);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Shown(GAME_POPUP::SELECTED));  // closing
    RunSeconds(0.1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Shown(GAME_POPUP::SELECTED));
    EXPECT_FLOAT_EQ(Scale(GAME_POPUP::SELECTED), 0.35f);
    EXPECT_TRUE(mgr->masking);
    EXPECT_NEAR(MaskAlpha(), 0.8f, 1e-4);

    // The backdrop is still up from the first round; the same dialog is opened again so that the
    // two closes differ just in Hide's second argument.
    PopupMgr::Show(GAME_POPUP::SELECTED, true);
    RunSeconds(0.4);
    PopupMgr::Hide(GAME_POPUP::SELECTED, false);
    RunSeconds(0.4);
    EXPECT_FALSE(mgr->masking);
    EXPECT_FALSE(MaskShown());
}

TEST_F(Popups, ClosingTheVitalityOfferNeverLowersTheBackdrop) {
    PopupMgr::Show(GAME_POPUP::RESULT, true);
    PopupMgr::Show(GAME_POPUP::VITALITY, false);
    RunSeconds(0.4);
    // A plain close like this one lowers the shared backdrop for SELECTED; for VITALITY it has to
    // stay up, as RESULT is still open on it.
    PopupMgr::Hide(GAME_POPUP::VITALITY, false);
    RunSeconds(0.4);
    EXPECT_TRUE(mgr->masking);
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Shown(GAME_POPUP::RESULT));
    EXPECT_FALSE(Shown(GAME_POPUP::VITALITY));
}

TEST_F(Popups, ClosingSettingsRemovesTheBannerOnlyDuringPlay) {
    const struct {
        GAME_STATE state;
        int removals;
    } cases[] = {
        {GAME_STATE::GAME, 1}, {GAME_STATE::PAUSED, 1}, {GAME_STATE::MENU, 0}, {GAME_STATE::RESULT, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        host->calls.clear();
        // The state is set directly, without the flow's own transitions, and it alone decides here
        // whether the close removes the banner: once in GAME or PAUSED, not at all in MENU or
        // RESULT.
        game->state = c.state;
        PopupMgr::Show(GAME_POPUP::SETTING, false);
        RunSeconds(0.4);
        PopupMgr::Hide(GAME_POPUP::SETTING, false);
        RunSeconds(0.4);
        EXPECT_EQ(BannerRemovals(), c.removals);
    }
    // Closing a menu dialog never does, whatever the state.
    host->calls.clear();
    game->state = GAME_STATE::GAME;
    PopupMgr::Hide(GAME_POPUP::SHOP, false);
    EXPECT_EQ(BannerRemovals(), 0);
}

TEST_F(Popups, NoneClosesEveryOpenDialogWithoutCallbacks) {
    PopupMgr::Hide(GAME_POPUP::NONE);  // nothing open: nothing happens
    EXPECT_TRUE(errors.empty());
    bool called = false;
    PopupMgr::Show(GAME_POPUP::RESULT, true);
    PopupMgr::Show(GAME_POPUP::SHOP, true);
    PopupMgr::Show(GAME_POPUP::SHOP, true);  // replayed, not listed twice
    EXPECT_EQ(mgr->enabledPopups.size(), 2u);
    RunSeconds(0.4);
    // The list of open dialogs is emptied at once, while the panels still need their closing time.
    // The callback passed with NONE is dropped, and the shared backdrop goes down too.
    PopupMgr::Hide(GAME_POPUP::NONE, false, [&] { called = true; });
    EXPECT_TRUE(mgr->enabledPopups.empty());
    RunSeconds(0.4);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Shown(GAME_POPUP::RESULT));
    EXPECT_FALSE(Shown(GAME_POPUP::SHOP));
    EXPECT_FALSE(mgr->masking);
    EXPECT_FALSE(MaskShown());
}

TEST_F(Popups, AnUnregisteredDialogIsLoggedAndIgnored) {
    PopupMgr::Show(GAME_POPUP::DAILY, false);
    PopupMgr::Hide(GAME_POPUP::DAILY, false);
    EXPECT_TRUE(LoggedError("未找到弹窗类型：DAILY"));
    // A single 13 after one Show and one Hide: the Hide reports no state.
    EXPECT_EQ(host->states, std::vector<int>{13});  // the host hears of it before the look-up
    EXPECT_TRUE(mgr->enabledPopups.empty());
    EXPECT_FALSE(mgr->masking);
}

// A panel switched on directly pops its body in and fades its backdrop in on scaled time.
TEST(PopupItemTest, PopsInOnScaledTimeAndClearsItsBackdropWhenSwitchedOff) {
    eng::World world;
    eng::HeadlessLoop loop(world);
    eng::SceneObject& panel = world.CreateObjectWith<eng::RectTransform>("Panel");
    auto* backdrop = panel.AddComponent<eng::Image>();
    eng::SceneObject& body = world.CreateObjectWith<eng::RectTransform>("Body", &panel.GetTransform());
    body.AddComponent<eng::Image>();
    // Switched off before the item is added, so that the later SetActive(true) is what starts the
    // pop-in.
    panel.SetActive(false);
    auto* item = panel.AddComponent<PopupItem>();
    loop.Step();
    panel.SetActive(true);
    EXPECT_EQ(item->content, &body.GetTransform());  // the first image below by default
    EXPECT_EQ(item->mask, backdrop);
    EXPECT_EQ(body.GetTransform().LocalScale().x, 0);
    world.GetTime().SetTimeScale(0);
    loop.RunSeconds(0.5);
    EXPECT_EQ(body.GetTransform().LocalScale().x, 0);  // frozen with the game
    world.GetTime().SetTimeScale(1);
    loop.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);
    EXPECT_NEAR(backdrop->Alpha(), 0.7f, 1e-4);
    // No frame runs between the switch-off and the check, so the alpha has to be reset within
    // SetActive itself.
    panel.SetActive(false);
    EXPECT_EQ(backdrop->Alpha(), 0);
}

}  // namespace
