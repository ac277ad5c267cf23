/*
 * Checks how the game talks to the platform that hosts it and what the player sees as a result:
 * rewarded videos, channel buttons, the start-up screen, the language and the sound switch.
 * Requests go through static calls on Constant, which answer with fixed values in test mode, ask
 * the host when one is present, and otherwise use stored values. A finished video comes back as a
 * message to the reward node, found by its object name. The fixtures share one bare world and a
 * preference store of their own, and most work happens once a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Application.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/platform/ButtonMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/Health.h"
#include "game/platform/MusicManager.h"
#include "game/platform/RewardNode.h"
#include "game/platform/SimVideoItem.h"
#include "support/SceneFixture.h"
#include "support/ScopedHost.h"

namespace {

// A bridge and the reward node in a bare world, on a fresh store.
class Bridge : public SceneFixture {
protected:
    // The store member is built before this body runs, so the reset already works on the fresh
    // preferences and no progress leaks in from an earlier test.
    Bridge() {
        DataMgr::ResetForLaunch();
        eng::World::BuildScope scope(*world);
        constant = world->CreateObject("Bridge").AddComponent<Constant>();
        node = &RewardNode::Ensure(*world);
    }
    // The world goes first, while the store is still alive, since members are destroyed only after
    // this body. The reset then leaves no cached progress for the next test.
    ~Bridge() override {
        world.reset();
        DataMgr::ResetForLaunch();
    }
    // Plays the host's part: the report travels as a method name sent to an object name, so
    // renaming either one would break the payment.
    void Success() {
        eng::HostBridge::SendMessage(*world, RewardNode::kObjectName, "RewardSuccess");
        Step();
    }
    eng::ScopedPrefStore store;
    // Both pointers belong to objects in the world and are not to be deleted here.
    Constant* constant = nullptr;
    RewardNode* node = nullptr;
};

TEST_F(Bridge, TestModeGrantsVideosAtOnceAndGivesFixedAnswers) {
    ScopedHost host;  // present, but test mode never calls it
    int granted = 0;
    Constant::openVideo([&] { ++granted; });
    EXPECT_EQ(granted, 1);
    // The fixed answer differs from the stored "xiaomi" on purpose: it shows that test mode does
    // not read the stored channel back to the caller, though the log line still names it.
    EXPECT_EQ(Constant::getChannel(), "none");
    EXPECT_EQ(Constant::getAge(), 18);
    EXPECT_FALSE(Constant::getReward());
    EXPECT_FALSE(Constant::getAdProj());
    EXPECT_EQ(Constant::getStatus(), 0);
    EXPECT_EQ(constant->sChannel, "xiaomi");  // the stored answer is left alone
    Constant::changeState(3);
    Constant::HideBanner();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(LoggedInfo("getChannel：xiaomi"));
    EXPECT_TRUE(LoggedInfo("changeState3"));
    Constant::exit();
    EXPECT_TRUE(world->GetService<eng::Application>().QuitRequested());
}

TEST_F(Bridge, WithoutAHostTheStoredAnswersServeAndVideosAreGranted) {
    // Test mode is on unless switched off. Without a ScopedHost the answers come from the
    // component's own fields: "xiaomi", 8 and true, where test mode would give "none", 18 and
    // false.
    constant->isTest = false;
    int granted = 0;
    Constant::openVideo([&] { ++granted; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Constant::getChannel(), "xiaomi");
    EXPECT_EQ(Constant::getAge(), 8);
    EXPECT_TRUE(Constant::getReward());
}

TEST_F(Bridge, AHostIsAskedAndItsAnswersKept) {
    ScopedHost host({"oppo", 12, false});
    constant->isTest = false;
    EXPECT_EQ(Constant::getChannel(), "oppo");
    // The host's reply replaces the stored channel, so it would still be there to fall back on.
    EXPECT_EQ(constant->sChannel, "oppo");
    EXPECT_EQ(Constant::getAge(), 12);
    EXPECT_FALSE(Constant::getReward());
    Constant::changeState(8);
    Constant::clickKF();
    EXPECT_EQ(host->states, std::vector<int>{8});
    EXPECT_NE(std::find(host->calls.begin(), host->calls.end(), "openDialog"), host->calls.end());
    EXPECT_TRUE(LoggedInfo("sim host: dialog 客服邮箱"));
}

TEST_F(Bridge, OnlyTheLastRequestIsPaidAndEachSuccessPaysIt) {
    ScopedHost host;
    constant->isTest = false;
    int first = 0, second = 0;
    Constant::openVideo([&] { ++first; });
    // The second request takes the place of the first, whose callback is dropped without being
    // called.
    Constant::openVideo([&] { ++second; });
    EXPECT_EQ(first + second, 0);  // nothing until the host reports
    Success();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Success();
    // Paying does not clear the callback, so a second report for the same request pays again.
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(LoggedInfo("RewardSuccess"));
}

TEST_F(Bridge, TheSimulatedVideoPaysOnlyWhenWatchedToTheEnd) {
    ScopedHost host;
    constant->isTest = false;
    int granted = 0;
    world->GetTime().SetTimeScale(0);  // it plays on real time: the game may be frozen behind it
    Constant::openVideo([&] { ++granted; });
    eng::SceneObject* overlay = world->Find(SimVideoItem::kObjectName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetTransform().Find("Card/Title")->Owner().GetComponent<eng::Text>()->GetText(),
              "广告播放中");
    const eng::Text* count =
        overlay->GetTransform().Find("Card/Countdown")->Owner().GetComponent<eng::Text>();
    EXPECT_EQ(count->GetText(), "3");
    RunSeconds(1.5);
    // The countdown rounds up: with 1.5 of 3 seconds left it shows 2. At 2.8 s nothing is paid
    // yet, and at 3.1 s the reward has arrived and the overlay is hidden.
    EXPECT_EQ(count->GetText(), "2");
    RunSeconds(1.3);
    EXPECT_EQ(granted, 0);
    RunSeconds(0.3);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(overlay->ActiveSelf());

    // Adds 10 so that a wrong payment would stand out as 11. The same overlay object is shown
    // again for the second video.
    Constant::openVideo([&] { granted += 10; });
    ASSERT_TRUE(overlay->ActiveSelf());
    auto* skip = overlay->GetTransform().Find("Skip")->Owner().GetComponent<eng::Button>();
    EXPECT_EQ(skip->GetComponent<eng::Image>()->raycastTarget, true);
    RunSeconds(1);
    skip->Click();
    EXPECT_FALSE(overlay->ActiveSelf());
    // Waits past the full length of the video, to show that skipping also stopped the countdown
    // and did not merely hide it.
    RunSeconds(4);
    EXPECT_EQ(granted, 1);
}

TEST_F(Bridge, TheRewardNodeOutlivesSceneChangesAndIsNotDoubled) {
    world->RegisterScene("A", [](eng::World& w) { RewardNode::Ensure(w); });
    world->RegisterScene("B", [](eng::World& w) { RewardNode::Ensure(w); });
    ASSERT_TRUE(world->LoadSceneNow("A"));
    Step();
    ASSERT_TRUE(world->LoadSceneNow("B"));
    Step();
    int nodes = 0;
    for (eng::SceneObject* r : world->Roots())
        if (r->Name() == RewardNode::kObjectName) ++nodes;
    EXPECT_EQ(nodes, 1);
    // Comparing with the fixture's pointer shows that the first node itself survived both loads; a
    // count of one alone would also fit a node that was replaced.
    EXPECT_EQ(world->Find(RewardNode::kObjectName)->GetComponent<RewardNode>(), node);
}

// The development reset: debug builds only, and only on a second press within 3 s.
class DevReset : public Bridge {
protected:
    DevReset() {
        eng::World::BuildScope scope(*world);
        game = world->CreateObject("GameMgr").AddComponent<GameMgr>();
    }
    // The key is only queued here; the frame that follows is what lets the game react to it.
    void PressDelete() {
        GetInput().FeedKey(eng::Key::Delete);
        Step();
    }
    GameMgr* game = nullptr;
};

TEST_F(DevReset, TwoPressesWithinThreeSecondsDeleteEveryPreference) {
    DataMgr::SetLevel_Unlocks(7);
    store.Store().SetString("lang", "zh");
    Step();
    PressDelete();
    // The first press only arms the reset and logs a notice, so everything must still be there.
    EXPECT_TRUE(store.Store().HasKey("lang"));
    EXPECT_TRUE(LoggedInfo("再按一次 Delete") || LoggedInfo("开发重置：3 秒内"));
    RunSeconds(1);
    PressDelete();
    EXPECT_TRUE(store.Store().Entries().empty());
    // Reads 1 and not 7, so the progress held in memory has gone back to its starting value along
    // with the stored entries.
    EXPECT_EQ(DataMgr::Level_Unlocks(), 1);
    EXPECT_TRUE(LoggedInfo("开发重置：已删除全部存档"));
}

TEST_F(DevReset, ASecondPressTooLateOrWithoutTheDebugSwitchDeletesNothing) {
    DataMgr::SetLevel_Unlocks(7);
    Step();
    PressDelete();
    // Just over the limit of 3 s, so the next press counts as a first one.
    RunSeconds(3.2);
    PressDelete();  // arms again instead
    EXPECT_EQ(DataMgr::Level_Unlocks(), 7);
    // The late press has left the reset armed, so this also shows that an armed reset does nothing
    // once the switch is off.
    game->debug = false;
    PressDelete();
    PressDelete();
    EXPECT_EQ(DataMgr::Level_Unlocks(), 7);
    EXPECT_FALSE(LoggedInfo("已删除"));
}

// Which channel shows which of its buttons.
TEST_F(Bridge, ChannelButtonsShowByChannel) {
    using R = ButtonMgr::BTN;
    // One row for each channel, with the buttons in the order of the checks below. ShownOn takes
    // the channel as an argument, so neither a host nor a scene is needed.
    const struct {
        const char* channel;
        bool more, privacy, service, exit, age, lang;
    } cases[] = {
        {"none", false, false, false, true, true, false},
        {"xiaomi", false, true, false, true, true, false},
        {"oppo", true, true, true, true, true, false},
        {"vivo", false, true, true, true, true, false},
        {"hw", false, true, false, true, true, true},
        {"hwedu", false, true, true, true, true, false},
        {"overseas", false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(ButtonMgr::ShownOn(R::MOREGAME, c.channel), c.more);
        EXPECT_EQ(ButtonMgr::ShownOn(R::YINSI, c.channel), c.privacy);
        EXPECT_EQ(ButtonMgr::ShownOn(R::KEFU, c.channel), c.service);
        EXPECT_EQ(ButtonMgr::ShownOn(R::EXIT, c.channel), c.exit);
        EXPECT_EQ(ButtonMgr::ShownOn(R::AGE, c.channel), c.age);
        EXPECT_EQ(ButtonMgr::ShownOn(R::LANG, c.channel), c.lang);
    }
}

class ChannelButtons : public Bridge {
protected:
    // Builds the child layout the tests look up by path: "img" with "Age" below it, and "Text"
    // beside it. The role is set inside the build scope, before the button sees its first frame.
    ButtonMgr& Make(ButtonMgr::BTN role) {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& b = world->CreateObjectWith<eng::RectTransform>("Button");
        b.AddComponent<eng::Image>();
        b.AddComponent<eng::Button>();
        eng::SceneObject& img = world->CreateObjectWith<eng::RectTransform>("img", &b.GetTransform());
        img.AddComponent<eng::Image>();
        world->CreateObjectWith<eng::RectTransform>("Age", &img.GetTransform()).AddComponent<eng::Text>();
        world->CreateObjectWith<eng::RectTransform>("Text", &b.GetTransform()).AddComponent<eng::Text>();
        auto* m = b.AddComponent<ButtonMgr>();
        m->name = role;
        return *m;
    }
    bool Child(ButtonMgr& m, const char* name) { return m.GetTransform().Find(name)->Owner().ActiveSelf(); }
};

TEST_F(ChannelButtons, TheAgeBadgeShowsThePlayersAgeGroupOrItsLabel) {
    ScopedHost host({"xiaomi", 16});
    constant->isTest = false;
    ButtonMgr& young = Make(ButtonMgr::BTN::AGE);
    Step();
    EXPECT_TRUE(young.GameObject().ActiveSelf());
    EXPECT_TRUE(Child(young, "img"));
    EXPECT_FALSE(Child(young, "Text"));
    EXPECT_EQ(young.GetTransform().Find("img/Age")->Owner().GetComponent<eng::Text>()->GetText(), "16+");
    // The answers are changed between buttons, and a new button is made each time to pick up the
    // current ones: 16 shows "16+", 18 shows the plain label, and "overseas" hides the button
    // altogether.
    host->answers.age = 18;
    ButtonMgr& adult = Make(ButtonMgr::BTN::AGE);
    Step();
    EXPECT_FALSE(Child(adult, "img"));
    EXPECT_TRUE(Child(adult, "Text"));
    host->answers.channel = "overseas";
    ButtonMgr& abroad = Make(ButtonMgr::BTN::AGE);
    Step();
    EXPECT_FALSE(abroad.GameObject().ActiveSelf());
}

TEST_F(ChannelButtons, TheirClicksReachTheHostAndTheRewardButtonPlaysAVideo) {
    ScopedHost host({"oppo"});
    constant->isTest = false;
    ButtonMgr& more = Make(ButtonMgr::BTN::MOREGAME);
    ButtonMgr& reward = Make(ButtonMgr::BTN::REWARD);
    Step();
    ASSERT_TRUE(more.GameObject().ActiveSelf());
    more.btn->Click();
    EXPECT_NE(std::find(host->calls.begin(), host->calls.end(), "moreGame"), host->calls.end());
    EXPECT_TRUE(reward.GameObject().ActiveSelf());  // the host offers videos
    // Only asks for the video; the reward is logged after the host's success message arrives.
    reward.clickReward();
    Success();
    EXPECT_TRUE(LoggedInfo("激励回调成功"));
}

TEST_F(Bridge, TheLanguageButtonSwitchesBetweenChineseAndEnglish) {
    // Stands alone without a scene object, as switching the language needs nothing but the stored
    // value.
    ButtonMgr m;
    m.changeLang();  // absent: Chinese
    EXPECT_EQ(store.Store().GetString("lang"), "zh");
    m.changeLang();
    EXPECT_EQ(store.Store().GetString("lang"), "en");
    m.changeLang();
    EXPECT_EQ(store.Store().GetString("lang"), "zh");
}

TEST_F(Bridge, TheMasterSwitchDrivesTheGlobalVolume) {
    MusicManager* music = nullptr;
    eng::SceneObject* on = nullptr;
    eng::SceneObject* off = nullptr;
    {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& o = world->CreateObject("Music");
        on = &world->CreateObject("On", &o.GetTransform());
        off = &world->CreateObject("Off", &o.GetTransform());
        music = o.AddComponent<MusicManager>();
        music->music_on = on;
        music->music_off = off;
    }
    // The fallback of -1 tells a missing entry from a stored one, so reading 1 proves that
    // start-up wrote the default.
    EXPECT_EQ(store.Store().GetInt("music", -1), 1);
    Step();
    auto& audio = world->GetService<eng::AudioService>();
    EXPECT_EQ(audio.GlobalVolume(), 1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // Takes effect in the frame that follows, which sets the volume and swaps the two icons.
    music->setMusic(0);
    Step();
    EXPECT_EQ(audio.GlobalVolume(), 0);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // Written straight to the store, past setMusic. Only 0 and 1 are acted upon, so the muted
    // state from before stays.
    store.Store().SetInt("music", 5);  // anything else changes nothing
    Step();
    EXPECT_EQ(audio.GlobalVolume(), 0);
    EXPECT_TRUE(off->ActiveSelf());
}

// The start-up screen by channel: shown for 3 s or skipped, and the language set at every launch.
class HealthScreen : public Bridge {
protected:
    // Returns the screen, which starts hidden, so it is visible later only if Health turned it on.
    // The game scene is replaced by a counter, which makes the hand-over measurable.
    eng::SceneObject& Build() {
        constant->GameObject().SetDontDestroyOnLoad();  // the bridge of these tests stays
        eng::World::BuildScope scope(*world);
        eng::SceneObject& root = world->CreateObject("HealthRoot");
        eng::SceneObject& screen = world->CreateObject("Screen", &root.GetTransform());
        screen.SetActive(false);
        root.AddComponent<Health>()->health = &screen;
        world->RegisterScene(Health::kGameScene, [this](eng::World&) { ++gameLoads; });
        return screen;
    }
    int gameLoads = 0;
};

TEST_F(HealthScreen, ByChannel) {
    const struct {
        const char* channel;  // nullptr: test mode
        bool shown;
        const char* lang;
    } cases[] = {
        {nullptr, false, "zh"}, {"xiaomi", true, "zh"}, {"hwedu", false, "zh"}, {"overseas", false, "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel ? c.channel : "test mode");
        ScopedHost host({c.channel ? c.channel : "none"});
        constant->isTest = c.channel == nullptr;
        // Stores the opposite of the expected language, so a match can only come from this launch:
        // for "overseas" the store holds "zh" and must end up as "en".
        store.Store().SetString("lang", c.lang[0] == 'z' ? "en" : "zh");  // the last launch's choice
        gameLoads = 0;
        eng::SceneObject& screen = Build();
        if (!c.shown) {
            // Handed over before the first frame: the game's loading screen is the first thing drawn.
            EXPECT_FALSE(screen.ActiveSelf());
            EXPECT_EQ(store.Store().GetString("lang"), c.lang);
            Step();
            EXPECT_EQ(gameLoads, 1);
            continue;
        }
        Step();
        EXPECT_TRUE(screen.ActiveSelf());
        EXPECT_EQ(store.Store().GetString("lang"), c.lang);
        Step();
        EXPECT_EQ(gameLoads, 0);
        // Together with the two frames above this stays just short of 3 s; the next 0.3 s crosses
        // it and loads the game exactly once.
        RunSeconds(2.8);
        EXPECT_EQ(gameLoads, 0);
        RunSeconds(0.3);
        EXPECT_EQ(gameLoads, 1);
    }
}

}  // namespace
