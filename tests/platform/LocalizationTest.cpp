/*
 * Runs the localisation code on a small table in a temporary assets folder and checks what labels
 * and pictures show, which language is chosen and what the preference store keeps. Texts and
 * pictures are read after Step(), because a change of language reaches them on a frame, while
 * LocalizationManager::Text and Format answer at once. The manager is reached through static calls
 * and outlives a test, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationImage.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/LocalizationText.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace {

// A table of our own in an assets folder of our own, on a fresh device.
class Localization : public SceneFixture {
protected:
    // The members dir_ and store are built before this body runs, so the reset already happens
    // over the test's own store. A null table writes no file and leaves the root pointing at a
    // folder without My/lang.txt.
    explicit Localization(const char* table = "title=标题=\nlevel=第{0}关=Level {0}\nplay=开始=Play\n") {
        if (table) TempDir::Write(dir_ / "My" / "lang.txt", table);
        eng::Resources::SetRoot(dir_.Path());
        LocalizationManager::ResetForLaunch();
    }
    // The world goes first, so its components are destroyed while the manager and the root are
    // still those of the test. The root is cleared before dir_ goes, as members are destroyed
    // after this body.
    ~Localization() override {
        world.reset();
        LocalizationManager::ResetForLaunch();
        eng::Resources::SetRoot({});
    }

    // The object is named after the key and belongs to the world, so the returned reference is
    // good only while the world lives. args fill {0}, {1} and so on in the table's text.
    eng::Text& Label(const std::string& key, std::vector<std::string> args = {}) {
        eng::SceneObject& o = world->CreateObjectWith<eng::RectTransform>(key);
        auto* t = o.AddComponent<eng::Text>();
        LocalizationText::Show(*t, key, std::move(args));
        return *t;
    }
    // Each call makes a new sprite, so comparing pointers tells the Chinese picture from the
    // English one.
    eng::SpritePtr Sprite(const char* name) {
        return eng::MakeSprite(name, std::make_shared<eng::Texture>(name, 1, 1));
    }

    TempDir dir_;
    eng::ScopedPrefStore store;
};

TEST_F(Localization, AnEmptyEnglishFieldShowsNothingInEnglishAndItsChineseInChinese) {
    // No launch call is made in this test, so the stored value decides the language and has to be
    // there before the first label.
    store.Store().SetString("lang", "zh");
    eng::Text& title = Label("title");
    eng::Text& level = Label("level", {"7"});
    eng::Text& missing = Label("nothing");
    eng::SceneObject& pictureObj = world->CreateObjectWith<eng::RectTransform>("picture");
    auto* picture = pictureObj.AddComponent<eng::Image>();
    auto* words = pictureObj.AddComponent<LocalizationImage>();
    words->zh = Sprite("zh");
    words->en = Sprite("en");
    Step();
    EXPECT_EQ(title.GetText(), "标题");
    EXPECT_EQ(level.GetText(), "第7关");
    EXPECT_EQ(missing.GetText(), "");
    EXPECT_EQ(picture->GetSprite(), words->zh);

    // The title has a key but an empty third field, so it must turn blank in English and not fall
    // back to the Chinese.
    LocalizationManager::GetInstance().setLang("en");
    Step();  // one frame
    EXPECT_EQ(title.GetText(), "");
    EXPECT_EQ(level.GetText(), "Level 7");
    EXPECT_EQ(picture->GetSprite(), words->en);
    EXPECT_EQ(store.Store().GetString("lang"), "en");

    // Any other code reads the English table and leaves the picture as it was.
    LocalizationManager::GetInstance().setLang("fr");
    Step();
    EXPECT_EQ(level.GetText(), "Level 7");
    EXPECT_EQ(picture->GetSprite(), words->en);

    // A label's text set over it goes back to the table's on the next frame.
    level.SetText("something else");
    Step();
    EXPECT_EQ(level.GetText(), "Level 7");
    // Neither the key missing from the table nor the unknown code "fr" may count as an error.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Localization, ATextBuiltInCodeTakesItsValuesAndAMissingKeyIsLoggedOnce) {
    store.Store().SetString("lang", "en");
    EXPECT_EQ(LocalizationManager::Text("level", {"12"}), "Level 12");
    // {0} and {1} take "3" and "5". {2} has no value and {x} is no number, so both stay as
    // written.
    EXPECT_EQ(LocalizationManager::Format("{0}/{1} {2} {x}", {"3", "5"}), "3/5 {2} {x}");
    LogCapture log;
    EXPECT_EQ(LocalizationManager::Text("gone"), "");
    EXPECT_EQ(LocalizationManager::Text("gone"), "");
    // Two lookups of the same missing key leave one line, and the empty string is returned both
    // times.
    EXPECT_EQ(log.Count("no \"en\" text for the key \"gone\""), 1);
}

// The language a launch starts in, and what the store keeps of it.
TEST_F(Localization, ALaunchTakesTheForcedLanguageThenThePlayersThenTheChannels) {
    // With "en" forced and "zh" chosen the launch is in English. With nothing forced and "fr"
    // chosen, the choice is passed over and the overseas channel gives "en".
    const struct {
        const char* forced;
        const char* choice;  // nullptr: the player never chose
        const char* channel;
        const char* lang;
    } cases[] = {
        {"", nullptr, "xiaomi", "zh"}, {"", nullptr, "overseas", "en"}, {"", "en", "xiaomi", "en"},
        {"", "zh", "overseas", "zh"},  {"en", "zh", "xiaomi", "en"},    {"zh", nullptr, "overseas", "zh"},
        {"", "fr", "overseas", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.forced) + "/" + (c.choice ? c.choice : "-") + "/" + c.channel);
        // A new store per row, in place before the reset, keeps the choice and language of one row
        // out of the next.
        eng::ScopedPrefStore fresh;
        if (c.choice) fresh.Store().SetString(LocalizationManager::kChoiceKey, c.choice);
        LocalizationManager::ResetForLaunch();
        LocalizationManager::ChooseAtLaunch(c.channel, c.forced);
        EXPECT_EQ(LocalizationManager::GetInstance().language, c.lang);
        EXPECT_EQ(fresh.Store().GetString("lang"), c.lang);
        // The launch writes "lang" but leaves the choice key alone, so even the unusable "fr" is
        // still there afterwards.
        EXPECT_EQ(fresh.Store().GetString(LocalizationManager::kChoiceKey), c.choice ? c.choice : "")
            << "a launch never makes a choice for the player";
    }
    // The first row shows that this channel alone gives "zh", so "en" can only come from the
    // choice that was stored before the second reset.
    LocalizationManager::ResetForLaunch();
    LocalizationManager::ChooseByPlayer("en");
    LocalizationManager::ResetForLaunch();
    LocalizationManager::ChooseAtLaunch("xiaomi", "");
    EXPECT_EQ(LocalizationManager::GetInstance().language, "en") << "the player's pick outlives the launch";
}

TEST_F(Localization, AStoredLanguageThatIsNeitherIsLoggedAndTheChannelsIsUsed) {
    store.Store().SetString("lang", "klingon");
    // The capture has to start before GetInstance(), the first use of the manager after the
    // fixture's reset, when the stored value is judged.
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
    EXPECT_TRUE(log.Contains("stored \"lang\" is \"klingon\", not zh or en"));
}

// Passes no table, so the default rows, "play" among them, are never written.
class UnreadableTable : public Localization {
protected:
    UnreadableTable() : Localization(nullptr) {}
};

TEST_F(UnreadableTable, EveryLabelIsEmptyAndOneLineSaysWhy) {
    store.Store().SetString("lang", "zh");
    LogCapture log;
    // "play" has text in the default table, so a blank label here is due to the missing file and
    // not to an unknown key.
    eng::Text& play = Label("play");
    Step();
    EXPECT_EQ(play.GetText(), "");
    EXPECT_TRUE(log.Contains("My/lang: cannot be read"));
}

}  // namespace
