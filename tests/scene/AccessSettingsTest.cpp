#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/platform/LocalizationManager.h"
#include "game/scene/AccessLook.h"
#include "scene/GameSceneFixture.h"

namespace {

struct OptionCase {
    const char* key;
    int presses;
    int stored;
    // What the option shows once the game has been launched again on the stored value.
    std::function<bool(eng::World&, const GameAssets&)> shown;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.key;
}

class AccessOption : public GameSceneFixture, public ::testing::WithParamInterface<OptionCase> {};

// Each option is changed as a player would (the settings, its section, taps on its button), stored at
// once, and read back by a fresh launch on the same store, which shows it.
TEST_P(AccessOption, PressedStoredAndShownAfterARelaunch) {
    const OptionCase& c = GetParam();
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Click("Setting"));
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::SETTING); }, 1));
    RunSeconds(0.5);
    ASSERT_TRUE(Click("Access"));
    Step();
    for (int i = 0; i < c.presses; ++i) {
        ASSERT_TRUE(Click(std::string("Access_") + c.key));
        Step();
    }
    EXPECT_EQ(store.Store().GetInt(c.key, -1), c.stored);
    const AccessMgr::Option* o = AccessMgr::Find(c.key);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(AccessMgr::Get(o->id), c.stored);

    // As a fresh process has them: the faces painted plain and the text at its own size.
    Assets()->tiles->Repaint(FaceArt::Look{});
    Assets()->arcade->Repaint(FaceArt::Look{});
    world->GetService<eng::FontLibrary>().SetTextStep(1);
    DataMgr::ResetForLaunch();
    GameScene::Register(*world, Assets(), {});
    ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
    Step();
    EXPECT_EQ(AccessMgr::Get(o->id), c.stored);
    EXPECT_TRUE(c.shown(*world, *Assets()));
}

INSTANTIATE_TEST_SUITE_P(
    AccessSettings, AccessOption,
    ::testing::Values(
        OptionCase{"TapAssist", 1, 2,
                   [](eng::World&, const GameAssets&) {
                       return AccessMgr::AssistRadiusPixels() ==
                              48 * AccessMgr::Instance->canvas->ScaleFactor();
                   }},
        OptionCase{"TapAssist", 2, 0,
                   [](eng::World&, const GameAssets&) { return AccessMgr::AssistRadiusPixels() == 0; }},
        OptionCase{
            "FaceMarks", 1, 1,
            [](eng::World&, const GameAssets& a) { return a.tiles->Look().marks && a.arcade->Look().marks; }},
        OptionCase{"HighContrast", 1, 1,
                   [](eng::World&, const GameAssets& a) {
                       return a.tiles->Look().contrast && a.arcade->Look().contrast;
                   }},
        OptionCase{"SafeSuits", 1, 1,
                   [](eng::World&, const GameAssets& a) {
                       return a.tiles->Look().safeSuits && a.arcade->Look().safeSuits;
                   }},
        OptionCase{
            "LargerText", 1, 1,
            [](eng::World& w, const GameAssets&) { return w.GetService<eng::FontLibrary>().TextStep() > 1; }},
        OptionCase{
            "ReducedMotion", 1, 1,
            [](eng::World&, const GameAssets&) { return AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION); }},
        // A second press turns an on/off option off again.
        OptionCase{"FaceMarks", 2, 0,
                   [](eng::World&, const GameAssets& a) { return !a.tiles->Look().marks; }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) {
        return std::string(info.param.key) + "_" + std::to_string(info.param.presses);
    });

class AccessStore : public GameSceneFixture {
protected:
    AccessStore() : GameSceneFixture(false) {}
};

// A fresh player: assist small, everything else off; nothing is written until a choice is made.
TEST_F(AccessStore, FreshPlayerDefaults) {
    ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
    EXPECT_EQ(AccessMgr::Get(ACCESS_OPTION::TAP_ASSIST), 1);
    for (const AccessMgr::Option& o : AccessMgr::Options()) {
        if (o.id != ACCESS_OPTION::TAP_ASSIST) {
            EXPECT_EQ(AccessMgr::Get(o.id), 0) << o.key;
        }
        EXPECT_FALSE(store.Store().HasKey(o.key)) << o.key;
    }
    EXPECT_FALSE(Assets()->tiles->Look().marks);
}

// Stored values out of range are held to their bounds with a line naming the key.
TEST_F(AccessStore, OutOfRangeValuesAreHeldWithALogLine) {
    store.Store().SetInt("TapAssist", 7);
    store.Store().SetInt("FaceMarks", -3);
    ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
    EXPECT_EQ(AccessMgr::Get(ACCESS_OPTION::TAP_ASSIST), 2);
    EXPECT_EQ(AccessMgr::Get(ACCESS_OPTION::FACE_MARKS), 0);
    EXPECT_TRUE(LoggedError("TapAssist: 7 is out of range 0..2; using 2"));
    EXPECT_TRUE(LoggedError("FaceMarks: -3 is out of range 0..1; using 0"));
    AccessMgr::Instance->Set(ACCESS_OPTION::LARGER_TEXT, 5);
    EXPECT_EQ(store.Store().GetInt("LargerText", -1), 1);
    EXPECT_TRUE(LoggedError("LargerText: 5 is out of range 0..1; using 1"));
}

// The start-up paints the faces as stored (out-of-range values read as the options hold them).
TEST_F(AccessStore, TheStartUpPaintsTheStoredFaces) {
    EXPECT_EQ(AccessLook::StoredFaceLook(), FaceArt::Look{});
    store.Store().SetInt("FaceMarks", 1);
    store.Store().SetInt("SafeSuits", 7);
    store.Store().SetInt("HighContrast", -2);
    const FaceArt::Look look = AccessLook::StoredFaceLook();
    EXPECT_TRUE(look.marks);
    EXPECT_TRUE(look.safeSuits);
    EXPECT_FALSE(look.contrast);
}

// The section's names, values and title are the table's words in the language in use.
class AccessLanguage : public GameSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    AccessLanguage() : GameSceneFixture(false) {}
};

TEST_P(AccessLanguage, TheSectionSpeaksTheLanguageInUse) {
    store.Store().SetString("lang", GetParam());
    LocalizationManager::ResetForLaunch();
    {
        eng::World::BuildScope scope(*world);
        GameScene::BuildGame(*world, Assets(), {});
    }
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Click("Setting"));
    RunSeconds(0.5);
    ASSERT_TRUE(Click("Access"));
    Step();
    const auto text = [this](const std::string& path) {
        eng::SceneObject* o = Probe::ByPath(*world, path);
        const eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : std::string("(no label at ") + path + ")";
    };
    const std::string page = "UICanvas/Popups/Setting/Content/";
    EXPECT_EQ(text(page + "Ribbon/Title"), LocalizationManager::Text("access.title"));
    EXPECT_EQ(text(page + "Access/TapAssistRow/Caption"), LocalizationManager::Text("access.tap_assist"));
    EXPECT_EQ(text(page + "Access/TapAssistRow/Value/Label"), LocalizationManager::Text("access.small"));
    EXPECT_EQ(text(page + "Access/SafeSuitsRow/Value/Label"), LocalizationManager::Text("access.off"));
    ASSERT_TRUE(Click("Access_SafeSuits"));
    Step();
    EXPECT_EQ(text(page + "Access/SafeSuitsRow/Value/Label"), LocalizationManager::Text("access.on"));
    ASSERT_TRUE(Click("AccessBack"));
    Step();
    EXPECT_EQ(text(page + "Ribbon/Title"), LocalizationManager::Text("setting.title"));
}

INSTANTIATE_TEST_SUITE_P(AccessSettings, AccessLanguage, ::testing::Values("zh", "en"));

}  // namespace
