#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/driver/Monkey.h"
#include "app/driver/Session.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/debug/LaunchState.h"
#include "support/LogCapture.h"

namespace {

// The fonts a browser build ships are cut down to the characters of the game's texts (the build's
// fonts folder, made by scripts/subset_fonts.py). Random play over every screen in both languages lays
// out what the screen shows, as the renderer would, from the cut fonts: no character may be missing,
// and each must draw as the full font draws it.
class FontSubset : public ::testing::Test {
protected:
    void SetUp() override { setenv("MELDHEAP_FONTS", MELDHEAP_FONT_DIR, 1); }
    void TearDown() override { unsetenv("MELDHEAP_FONTS"); }

    // Every character of every text in the scene, shown or not.
    static void CollectTexts(eng::World& world, std::set<char32_t>& out) {
        for (eng::SceneObject* root : world.Roots())
            for (const eng::Text* t : root->GetComponentsInChildren<eng::Text>(true))
                for (char32_t c : eng::DecodeUtf8(t->GetText())) out.insert(c);
    }

    void Play(const std::string& lang, uint64_t seed, std::set<char32_t>& seen) {
        LaunchState::Reset();
        eng::ScopedPrefStore store;
        store.Store().SetString("lang", lang);
        eng::Random::Seed(seed);
        Session session{AppOptions{}};
        EXPECT_EQ(session.World().GetService<eng::FontLibrary>().FontPaths().front(),
                  std::string(MELDHEAP_FONT_DIR) + "/cjk.ttf");
        eng::CanvasDrawBuilder builder;
        eng::DrawList2D list;
        int frames = 0;
        session.afterFrame = [&] {
            if (++frames % 6 != 0) return;
            list.Clear();
            builder.Build(session.World(), list);
            CollectTexts(session.World(), seen);
        };
        Monkey monkey(session, seed);
        EXPECT_TRUE(monkey.Run(40)) << lang;
        CollectTexts(session.World(), seen);
        LaunchState::Reset();
    }
};

TEST_F(FontSubset, EveryTextOfTheGameDrawsFromTheCutFontsAsFromTheFullOnes) {
    LogCapture log;
    std::set<char32_t> seen;
    Play("zh", 11, seen);
    Play("en", 12, seen);
    for (const std::string& line : log.Errors())
        EXPECT_EQ(line.find("no font has"), std::string::npos) << line;
    ASSERT_GT(seen.size(), 200u) << "random play should have shown most of the game's texts";

    eng::World cutWorld;
    eng::FontLibrary& cut = cutWorld.GetService<eng::FontLibrary>();
    unsetenv("MELDHEAP_FONTS");
    eng::World systemWorld;
    eng::FontLibrary& full = systemWorld.GetService<eng::FontLibrary>();
    for (char32_t c : seen) {
        if (c < 0x20) continue;
        const eng::FontGlyph* a = cut.FindGlyph(c, 40);
        const eng::FontGlyph* b = full.FindGlyph(c, 40);
        ASSERT_NE(a, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_NE(b, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->advance, b->advance) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->width, b->width) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->height, b->height) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->left, b->left) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(a->top, b->top) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
