/*
 * Checks the game's Chinese and English texts against a real headless scene. The fixture starts
 * with no scene loaded, so each test first puts the language or the channel in place and only then
 * builds or loads the game. The tests then collect components from the world's roots and compare
 * what they show with the language table or with the box they are drawn in. Table lookups go
 * through the one LocalizationManager, so they answer in whichever language was set last.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/debug/CheatMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/RankItem.h"
#include "game/platform/ButtonMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LangTable.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/LocalizationMesh.h"
#include "game/platform/LocalizationText.h"
#include "scene/GameSceneFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

// The text is decoded first because the ranges are code points, not UTF-8 bytes. Full-width
// punctuation counts too: "第" is U+7B2C and falls in the first range, the full-width comma U+FF0C
// in the third.
bool HasChinese(const std::string& s) {
    for (char32_t c : eng::DecodeUtf8(s))
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
            (c >= 0x3000 && c <= 0x303F))
            return true;
    return false;
}

// Takes three characters from each opening brace, enough for a one-digit slot such as "{0}". As a
// set it ignores order and repeats, so "{0} of {1}" and "{1}: {0}, {0}" give the same result and a
// translation may reorder its values.
std::set<std::string> Slots(const std::string& s) {
    std::set<std::string> out;
    for (size_t i = s.find('{'); i != std::string::npos; i = s.find('{', i + 1)) out.insert(s.substr(i, 3));
    return out;
}

class Language : public GameSceneFixture {
protected:
    Language() : GameSceneFixture(false) {}
    // The preference is written before the build so that the scene comes up in that language.
    // Default options make a development build, so the cheat panel is in the scene and its labels
    // have to be told apart.
    void Build(const char* lang) {
        store.Store().SetString("lang", lang);
        eng::World::BuildScope scope(*world);
        GameScene::BuildGame(*world, Assets(), {});
    }
    // Searches the tree under each root. With includeInactive true it also reaches closed dialogs;
    // with false it returns only what is active at the moment of the call, so a list taken before
    // a popup opens lacks that popup's parts.
    template <class T>
    std::vector<T*> All(bool includeInactive) {
        std::vector<T*> out;
        for (eng::SceneObject* root : world->Roots())
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    // What a label with a key must show in the language in use.
    static std::string Expected(const LocalizationText& loc) {
        // The lookup uses the current language, so call this after the switch. A key without a
        // text expects an empty label.
        const std::string* pattern = LocalizationManager::GetInstance().GetValue(loc.key);
        return pattern ? LocalizationManager::Format(*pattern, loc.args) : std::string();
    }
    // The other players of the rank lists are named as they named themselves.
    static bool BotName(const eng::Text& t) {
        // Only the name label directly under a rank row is exempt. Other labels of the row, and
        // the name in the row called "Player", are still checked.
        const eng::Transform* row = t.GetTransform().Parent();
        const RankItem* item = row ? row->Owner().GetComponent<RankItem>() : nullptr;
        return item && item->text_Name == &t && item->GameObject().Name() != "Player";
    }
    // A label stays inside its box: no line wider than it, no word cut in two, and wrapped lines
    // within its height, after any shrinking.
    static void ExpectFits(eng::Text& t, const std::string& where) {
        // One unit of slack is allowed: a box 200 wide accepts a line of 201. Height is compared
        // only when the text wraps, so a single line taller than its box passes.
        const eng::TextLayout& layout = t.Layout();
        const eng::Rect box = t.GetRectTransform()->Rect();
        const std::string what = where + ", " + t.GameObject().Name() + ": " + t.GetText();
        EXPECT_LE(layout.Width(), box.width + 1) << what;
        EXPECT_FALSE(layout.CutWord()) << what;
        if (layout.Lines().size() > 1) {
            EXPECT_LE(layout.Height(), box.height + 1) << what;
        }
    }
    // The development panel of a debug build is no player's: its labels keep the developers' Chinese.
    static bool CheatPanelLabel(const eng::Text& t) {
        return t.GetTransform().Root()->Owner().GetComponent<CheatMgr>() != nullptr;
    }
    // The language button of the settings popup (offered on every channel, as on the desktop).
    eng::Button* LanguageButton() {
        // Sees active buttons only, so the settings popup must be open; otherwise the result is
        // null.
        for (ButtonMgr* b : All<ButtonMgr>(false))
            if (b->name == ButtonMgr::BTN::LANG) return b->btn;
        return nullptr;
    }
};

TEST_F(Language, EveryKeyOfTheTableHasItsTextInBothLanguagesAndEveryLabelsKeyIsInIt) {
    // Capturing starts before the parse, so that errors logged while reading the table are caught.
    LogCapture log;
    const LangTable shipped = LangTable::Parse(*eng::Resources::LoadText("My/lang"), "My/lang");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Keeps the loops below from passing on an empty or badly shortened table.
    ASSERT_GT(shipped.zh.size(), 150u);
    Build("zh");
    LocalizationManager& m = LocalizationManager::GetInstance();
    for (const char* lang : {"zh", "en"}) {
        m.setLang(lang);
        const auto& table = std::string(lang) == "zh" ? shipped.zh : shipped.en;
        for (const auto& [key, text] : table) {
            SCOPED_TRACE(std::string(lang) + " " + key);
            const std::string* shown = m.GetValue(key);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(*shown, text);
            EXPECT_FALSE(text.empty());
            // An English key that Chinese lacks makes at() throw, which fails the test as well.
            EXPECT_EQ(Slots(text), Slots(shipped.zh.at(key))) << "both languages fill the same values";
            if (std::string(lang) == "en") {
                EXPECT_FALSE(HasChinese(text));
            }
        }
    }
    for (LocalizationText* loc : All<LocalizationText>(true)) {
        if (loc->key.empty()) continue;
        EXPECT_TRUE(shipped.zh.contains(loc->key)) << loc->GameObject().Name() << ": " << loc->key;
    }
}

TEST_F(Language, TheLanguageButtonSwitchesEveryLabelAndPictureWithinOneFrame) {
    Build("zh");
    Constant::instance->languageOnEveryChannel = true;
    ASSERT_TRUE(ReachMenu());
    TileMgr::Instance->tile_PropProb = 10;
    TileMgr::Instance->Create_PropTile(false);  // the gift tile: a face with a word on it
    ASSERT_TRUE(Press("Setting"));
    RunSeconds(0.6);
    eng::Button* button = LanguageButton();
    ASSERT_NE(button, nullptr) << "the settings offer the language";
    // Collected once, before any switch, so both passes check the same faces.
    const std::vector<LocalizationMesh*> faces = All<LocalizationMesh>(false);
    ASSERT_FALSE(faces.empty());
    // The order matters: the scene was built in Chinese, so the first click leads to English and
    // the second back.
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const size_t views = CanvasMgr::Instance->ActiveView();
        button->Click();
        // A single frame, so a label that updates later fails here.
        Step();
        EXPECT_EQ(LocalizationManager::GetInstance().language, lang);
        EXPECT_EQ(CanvasMgr::Instance->ActiveView(), views) << "the view stays as it is";
        int checked = 0;
        for (LocalizationText* loc : All<LocalizationText>(false)) {
            if (loc->key.empty()) continue;
            const auto* label = loc->GetComponent<eng::Text>();
            EXPECT_EQ(label->GetText(), Expected(*loc)) << loc->GameObject().Name();
            if (std::string(lang) == "en") {
                EXPECT_FALSE(HasChinese(label->GetText())) << label->GetText();
            }
            ++checked;
        }
        // Guards against a pass in which hardly any label was looked at.
        EXPECT_GT(checked, 20);
        for (LocalizationMesh* face : faces)
            EXPECT_EQ(face->GetComponent<eng::MeshFilter>()->GetMesh(),
                      std::string(lang) == "en" ? face->en : face->zh);
        EXPECT_EQ(store.Store().GetString(LocalizationManager::kChoiceKey), lang) << "the pick is kept";
    }
}

// From the start-up scene, as a phone starts the game for the first time.
class FirstRun : public Language, public testing::WithParamInterface<const char*> {};

TEST_P(FirstRun, OnTheOverseasChannelTheGameStartsInEnglishAndOnAnyOtherInChinese) {
    // Must be in place before the start scene loads, because the channel decides the first
    // language.
    ScopedHost host({GetParam()});
    GameScene::Options shipped;
    shipped.isTest = false;
    GameScene::Register(*world, Assets(), shipped);
    DataMgr::SetGameGuide_1(false);
    ASSERT_TRUE(world->LoadSceneNow(GameScene::kStartScene));
    // The instance is tested for null first, since the wait may begin before a GameMgr exists.
    ASSERT_TRUE(
        RunUntil([] { return GameMgr::Instance && GameMgr::Instance->state == GAME_STATE::MENU; }, 6));
    const bool english = std::string(GetParam()) == "overseas";
    EXPECT_EQ(store.Store().GetString("lang"), english ? "en" : "zh");
    EXPECT_EQ(CanvasMgr::Instance->menu_Info.text_MenuLevel->GetText(), english ? "Level 1" : "第 1 关");
    EXPECT_FALSE(store.Store().HasKey(LocalizationManager::kChoiceKey))
        << "the channel chose, not the player";
}

INSTANTIATE_TEST_SUITE_P(Channels, FirstRun, testing::Values("overseas", "xiaomi", "hw"));

// Every view and dialog opened in turn in English, the arcade last: no label anywhere in the scene
// shows a Chinese character, an unfilled value or a key of its own, and none showing spills its box.
TEST_F(Language, InEnglishEveryLabelOfEveryViewAndDialogFitsItsBoxAndShowsNoChinese) {
    Build("en");
    DataMgr::SetLevel_Unlocks(3);  // the daily challenge open
    ASSERT_TRUE(ReachMenu(true));
    // Two passes: wording is checked on inactive labels too, fit only on active ones with some
    // text.
    const auto check = [&](const std::string& where) {
        for (eng::Text* t : All<eng::Text>(true)) {
            if (BotName(*t) || CheatPanelLabel(*t)) continue;
            const std::string& s = t->GetText();
            EXPECT_FALSE(HasChinese(s)) << where << ", " << t->GameObject().Name() << ": " << s;
            EXPECT_FALSE(!s.empty() && s[0] == LocalizationText::kKeyMark) << where << ": " << s;
            EXPECT_EQ(s.find("{0}"), std::string::npos) << where << ": " << s;
        }
        for (eng::Text* t : All<eng::Text>(false))
            if (!t->GetText().empty() && t->GetRectTransform()) ExpectFits(*t, where);
    };
    check("menu");
    ASSERT_TRUE(Press("ChallengeMode"));
    RunSeconds(0.5);
    check("challenge");
    ASSERT_TRUE(Press("ChallengeClose"));
    RunSeconds(0.5);
    for (int p = 0; p < kGamePopupCount; ++p) {
        const auto popup = static_cast<GAME_POPUP>(p);
        PopupMgr::Show(popup, false);
        RunSeconds(0.4);
        check(GamePopupName(popup));
        PopupMgr::Hide(GAME_POPUP::NONE, false);
        RunSeconds(0.4);
    }
    StartLevel(3);
    ASSERT_TRUE(WaitForPlay());
    Game().Game_Select(true);
    RunSeconds(0.5);
    check("revive");
    PopupMgr::Hide(GAME_POPUP::NONE, false);
    // The offer was hidden without an answer, so the state it had changed is put back by hand
    // before the result is asked for.
    Game().state = GAME_STATE::GAME;
    Game().Game_Result(false, false);
    RunSeconds(0.6);
    check("result");
    PopupMgr::Hide(GAME_POPUP::NONE, false);
    Game().Game_Menu(false);
    ASSERT_TRUE(
        RunUntil([&] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 3));
    Game().mode = GAME_MODE::ARCADE;
    Game().Arcade_Ready();
    ASSERT_TRUE(RunUntil([] { return ArcadeMgr::Readied; }, 10));
    RunSeconds(0.5);
    check("arcade");
}

}  // namespace
