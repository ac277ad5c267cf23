#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/DrawList2D.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "ui/UiFixture.h"

using eng::HorizontalWrap;
using eng::Text;
using eng::TextAnchor;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

class TextTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ui.world.GetService<eng::FontLibrary>().HasFonts()) GTEST_SKIP() << "no system font installed";
    }
    Text& MakeText(const std::string& s, Vec2 size, int fontSize = 40) {
        auto& rt = ui.Box("text", size);
        Text* t = rt.Owner().AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return *t;
    }
    // Width of a string on one line at a font size.
    float Measure(const std::string& s, int fontSize = 40) {
        Text& probe = MakeText(s, {10, 10}, fontSize);
        return probe.PreferredWidth();
    }
    std::u32string U(const std::string& s) { return eng::DecodeUtf8(s); }

    UiWorld ui;
};

}  // namespace

TEST_F(TextTest, ChineseLineWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string line = "点击选择麻将，进行匹配消除";
    const float limit = 7.5f * Measure("麻");  // about seven characters per line
    Text& t = MakeText(line, {limit, 400});
    const auto& lines = t.Layout().Lines();
    ASSERT_GE(lines.size(), 2u);
    std::u32string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].width, limit + 1e-3f);
        EXPECT_NE(lines[i].text.front(), U"，"[0]) << "line " << i;
        joined += lines[i].text;
    }
    EXPECT_EQ(joined, U(line));
    // Greedy: each line takes as many characters as fit (the comma rides on the line before it).
    EXPECT_EQ(lines[0].text, U("点击选择麻将，"));
    EXPECT_EQ(lines[1].text, U("进行匹配消除"));

    // Six and a half characters: the comma may not open a line, so "将" moves down with it.
    t.GetRectTransform()->SetSizeDelta({6.5f * Measure("麻"), 400});
    ASSERT_GE(t.Layout().Lines().size(), 2u);
    EXPECT_EQ(t.Layout().Lines()[0].text, U("点击选择麻"));
    EXPECT_EQ(t.Layout().Lines()[1].text.substr(0, 2), U("将，"));
}

TEST_F(TextTest, EnglishLineWrapsAtSpacesAndOnlyCutsWordsLongerThanTheLine) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    const float limit = 300;
    Text& t = MakeText(sentence, {limit, 800});
    const auto& lines = t.Layout().Lines();
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string text = eng::EncodeUtf8(lines[i].text);
        EXPECT_LE(lines[i].width, limit + 1e-3f) << text;
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        joined += (i ? " " : "") + text;
        if (i + 1 < lines.size()) {
            // The next word would not have fitted.
            const std::string next = eng::EncodeUtf8(lines[i + 1].text);
            EXPECT_GT(Measure(text + " " + next.substr(0, next.find(' '))), limit) << text;
        }
    }
    EXPECT_EQ(joined, sentence);

    Text& longWord = MakeText("Supercalifragilistic", {150, 800});
    const auto& pieces = longWord.Layout().Lines();
    ASSERT_GE(pieces.size(), 2u);
    std::u32string rejoined;
    for (const auto& l : pieces) {
        EXPECT_LE(l.width, 150 + 1e-3f);
        rejoined += l.text;
    }
    EXPECT_EQ(rejoined, U("Supercalifragilistic"));
}

TEST_F(TextTest, NewlinesOverflowAndTruncation) {
    Text& t = MakeText("one\ntwo\n\nfour", {400, 1000});
    ASSERT_EQ(t.Layout().Lines().size(), 4u);
    EXPECT_TRUE(t.Layout().Lines()[2].text.empty());

    Text& wide = MakeText("a line that is far too long for its box", {100, 200});
    wide.horizontalOverflow = HorizontalWrap::Overflow;
    ASSERT_EQ(wide.Layout().Lines().size(), 1u);
    EXPECT_GT(wide.Layout().Width(), 100);

    // Room for two lines only: the third is dropped unless vertical overflow is allowed.
    Text& tall = MakeText("a\nb\nc", {400, 0});
    const float lh = tall.Layout().LineHeight();
    tall.GetRectTransform()->SetSizeDelta({400, lh * 2.2f});
    EXPECT_EQ(tall.Layout().Lines().size(), 2u);
    tall.verticalOverflow = eng::VerticalWrap::Overflow;
    EXPECT_EQ(tall.Layout().Lines().size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Text& t = MakeText("Hi", {400, 300});
    const float fontSize = 40;
    for (int a = 0; a < 9; ++a) {
        t.alignment = static_cast<TextAnchor>(a);
        const auto& glyphs = t.Layout().Glyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        const float left = glyphs.front().quad.x, right = glyphs.back().quad.Max().x;
        float top = -1e9f, bottom = 1e9f;
        for (const auto& g : glyphs) {
            top = std::max(top, g.quad.Max().y);
            bottom = std::min(bottom, g.quad.y);
        }
        switch (a % 3) {
            case 0:
                EXPECT_NEAR(left, -200, fontSize * 0.2f) << a;
                break;
            case 1:
                EXPECT_NEAR((left + right) * 0.5f, 0, fontSize * 0.2f) << a;
                break;
            case 2:
                EXPECT_NEAR(right, 200, fontSize * 0.2f) << a;
                break;
        }
        switch (a / 3) {
            case 0:
                EXPECT_NEAR(top, 150, fontSize * 0.5f) << a;
                break;
            case 1:
                EXPECT_NEAR((top + bottom) * 0.5f, 0, fontSize * 0.5f) << a;
                break;
            case 2:
                EXPECT_NEAR(bottom, -150, fontSize * 0.5f) << a;
                break;
        }
        EXPECT_GE(left, -200);
        EXPECT_LE(right, 200);
    }
}

TEST_F(TextTest, CodePointMissingFromEveryFontIsLoggedOnceAndNotDrawn) {
    LogCapture log;
    Text& a = MakeText("A\U0010FFFDB", {400, 100});
    Text& b = MakeText("\U0010FFFD", {400, 100});
    EXPECT_EQ(a.Layout().Glyphs().size(), 2u);
    EXPECT_EQ(a.Layout().Lines()[0].text, U("AB"));
    EXPECT_TRUE(b.Layout().Glyphs().empty());
    a.SetFontSize(30);  // laid out again at another size
    EXPECT_EQ(a.Layout().Glyphs().size(), 2u);
    ui.loop.Step(2);
    EXPECT_EQ(log.Count("U+10FFFD"), 1);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text& t = MakeText("点击选择麻将，进行匹配消除", {200, 100}, 60);
    t.bestFit = true;
    t.bestFitMinSize = 8;
    const int applied = t.AppliedFontSize();
    EXPECT_LT(applied, 60);
    EXPECT_GE(applied, 8);
    EXPECT_LE(t.Layout().Height(), 100 + 1e-3f);
    // One size up would not have fitted.
    Text& bigger = MakeText("点击选择麻将，进行匹配消除", {200, 100}, applied + 1);
    bigger.verticalOverflow = eng::VerticalWrap::Overflow;
    EXPECT_GT(bigger.Layout().Height(), 100);

    Text& small = MakeText("ok", {200, 100}, 40);
    small.bestFit = true;
    EXPECT_EQ(small.AppliedFontSize(), 40);
}

// The library's text step (larger text) grows every label as far as its rectangle allows: a roomy
// label by the whole step, a tight one only up to what fits on the lines it had, never below its own
// size; a best-fit label may still shrink below its own size; the step back to 1 gives the sizes of before.
TEST_F(TextTest, TheTextStepGrowsEachLabelAsFarAsItFits) {
    eng::FontLibrary& fonts = ui.world.GetService<eng::FontLibrary>();
    Text& roomy = MakeText("设置", {400, 200}, 40);
    const float line = roomy.Layout().Height();
    Text& tight = MakeText("设置", {400, line}, 40);
    tight.horizontalOverflow = HorizontalWrap::Overflow;
    Text& over = MakeText("点击选择麻将，进行匹配消除", {60, 20}, 40);
    over.horizontalOverflow = HorizontalWrap::Overflow;
    // One line at its own size, with room for a second line below: it grows only while it stays one.
    const float oneLine = Measure("点击选择麻将") + 2;
    Text& single = MakeText("点击选择麻将", {oneLine, 200}, 40);
    Text& fit = MakeText("点击选择麻将，进行匹配消除", {200, 100}, 60);
    fit.bestFit = true;
    fit.bestFitMinSize = 8;
    const int fitBefore = fit.AppliedFontSize();

    fonts.SetTextStep(1.2f);
    EXPECT_EQ(roomy.AppliedFontSize(), 48);
    EXPECT_EQ(tight.AppliedFontSize(), 40);  // one line at 41 and up would not fit
    EXPECT_LE(tight.Layout().Height(), line + 1e-3f);
    EXPECT_EQ(over.AppliedFontSize(), 40);  // did not fit before; not made smaller
    EXPECT_EQ(single.Layout().Lines().size(), 1u);
    EXPECT_LT(single.AppliedFontSize(), 42);
    EXPECT_GE(fit.AppliedFontSize(), fitBefore);
    EXPECT_LE(fit.Layout().Height(), 100 + 1e-3f);

    fonts.SetTextStep(1);
    EXPECT_EQ(roomy.AppliedFontSize(), 40);
    EXPECT_EQ(fit.AppliedFontSize(), fitBefore);
    fonts.SetTextStep(9);  // held to 2, with a line
    EXPECT_FLOAT_EQ(fonts.TextStep(), 2);
}

TEST_F(TextTest, BestFitShrinksRatherThanCutAWordAndLetsOneLineStandTallerThanItsBox) {
    // At 60 "Challenge" is wider than the box: wrapping would cut it, so the size comes down instead.
    Text& word = MakeText("Daily Challenge", {240, 200}, 60);
    word.bestFit = true;
    word.bestFitMinSize = 8;
    EXPECT_LT(word.AppliedFontSize(), 60);
    EXPECT_FALSE(word.Layout().CutWord());
    EXPECT_EQ(word.Layout().Lines().size(), 2u) << "it still wraps between the words";
    Text& cut = MakeText("Daily Challenge", {240, 200}, 60);
    EXPECT_TRUE(cut.Layout().CutWord());

    Text& line = MakeText("Play", {300, 30}, 40);  // a box drawn a little under its font
    line.bestFit = true;
    EXPECT_EQ(line.AppliedFontSize(), 40);
}

TEST_F(TextTest, PreferredSizes) {
    Text& t = MakeText("hello world", {1000, 100});
    const float oneLine = t.PreferredHeight();
    EXPECT_NEAR(t.PreferredWidth(), t.Layout().Lines()[0].width, 1e-3f);
    t.GetRectTransform()->SetSizeDelta({t.PreferredWidth() * 0.6f, 100});
    EXPECT_GT(t.PreferredHeight(), oneLine * 1.5f);  // now wraps onto two lines
    EXPECT_GT(Measure("hello world"), Measure("hello"));
}

TEST_F(TextTest, GlyphsLandInTheAtlasAndTheDrawList) {
    Text& t = MakeText("麻将 mahjong", {600, 100});
    t.SetColor({0.2f, 0.4f, 0.6f, 1});
    eng::DrawList2D list;
    eng::CanvasDrawBuilder builder;
    builder.Build(ui.world, list);
    auto& atlas = ui.world.GetService<eng::FontLibrary>().Atlas();
    ASSERT_EQ(atlas.Pages().size(), 1u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, atlas.Pages()[0]);
    EXPECT_EQ(list.vertices.size(), 9u * 4u);  // no quad for the space
    EXPECT_GT(atlas.Pages()[0]->Version(), 1u);
    const auto& px = atlas.Pages()[0]->Pixels();
    bool inked = false;
    for (size_t i = 3; i < px.size() && !inked; i += 4) inked = px[i] > 128;
    EXPECT_TRUE(inked);
    // The quads sample inked texels of their glyphs.
    for (const auto& g : t.Layout().Glyphs()) {
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_LT(g.uvMin.y, g.uvMax.y);
    }
    EXPECT_EQ(list.vertices[0].color, t.GetColor());
}

TEST_F(TextTest, GlyphsAreRenderedAtTheSizeTheyAppearOnScreen) {
    Text& t = MakeText("W", {400, 100}, 40);
    const float atFull = t.Layout().Glyphs()[0].quad.height;
    const float uvAtFull = t.Layout().Glyphs()[0].uvMax.y - t.Layout().Glyphs()[0].uvMin.y;
    ui.world.GetService<eng::Screen>().SetSize(540, 960);
    ui.loop.Step(1);
    ASSERT_NEAR(ui.canvas->ScaleFactor(), 0.5f, 1e-5f);
    const auto& g = t.Layout().Glyphs()[0];
    EXPECT_NEAR(g.quad.height, atFull, 2.5f);           // the same size in canvas units
    EXPECT_LT(g.uvMax.y - g.uvMin.y, uvAtFull * 0.7f);  // from a bitmap of about half the pixels
}

TEST(TextFonts, NoFontAtAllLogsOnceAndDrawsNothing) {
    LogCapture log;
    UiWorld ui;
    ui.world.GetService<eng::FontLibrary>().SetFontGroups({{{"/nonexistent/font.ttf", 0}}});
    Text* t = ui.Box("t", {400, 100}).Owner().AddComponent<Text>();
    t->SetText("still nothing");
    Text* u = ui.Box("u", {400, 100}).Owner().AddComponent<Text>();
    u->SetText("麻将");
    eng::DrawList2D list;
    eng::CanvasDrawBuilder builder;
    builder.Build(ui.world, list);
    builder.Build(ui.world, list);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(t->Layout().Lines().empty());
    EXPECT_EQ(t->PreferredWidth(), 0);
    EXPECT_EQ(log.Count("no font found"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(TextFonts, BrokenUtf8IsReportedAndTheRestKept) {
    LogCapture log;
    bool invalid = false;
    const std::u32string s = eng::DecodeUtf8(
        "a\xff"
        "b\xe9\x80"
        "c\xe9\xba\xbb",
        &invalid);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(s, U"abc麻");
    UiWorld ui;
    Text* t = ui.Box("t", {400, 100}).Owner().AddComponent<Text>();
    t->SetText("ok\xc0\xaf");  // an overlong '/'
    EXPECT_EQ(log.Count("not valid UTF-8"), 1);
}
