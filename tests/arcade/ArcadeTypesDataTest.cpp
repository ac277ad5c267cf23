#include <gtest/gtest.h>

#include <string>

#include "game/arcade/ArcadeTypesData.h"
#include "support/LogCapture.h"

namespace {

// A valid layout: rows alternate between two patterns, so no three repeat in a row or column, and
// the guide's tile (6, 0) makes a line with the tile below it.
std::string Layout(int count = 80, int index = -1, int kind = 0) {
    const int rowA[10] = {0, 0, 1, 1, 2, 2, 3, 0, 0, 1};
    const int rowB[10] = {2, 3, 3, 0, 0, 1, 0, 2, 2, 3};
    std::string s = "{\"name\":\"t\",\"types\":[";
    for (int i = 0; i < count; ++i) {
        const int row = i / 10, col = i % 10;
        int k = (row % 2 == 0 ? rowA : rowB)[col];
        if (i == index) k = kind;
        s += (i ? "," : "") + std::to_string(k);
    }
    return s + "]}";
}

TEST(ArcadeTypes, AGoodLayoutIsKeptAndEveryBrokenOneFallsBackWithALineNamingTheFile) {
    {
        LogCapture log;
        const auto good = ArcadeTypesData::Parse(Layout(), "ArcadeTypes.json");
        ASSERT_TRUE(good.has_value());
        EXPECT_EQ(good->types.size(), 80u);
        EXPECT_TRUE(log.Errors().empty());
    }
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const struct {
        std::string text;
        std::string says;
    } broken[] = {
        {"", "ArcadeTypes.json"},
        {"not json", "malformed"},
        {deep, "refused"},
        {"{\"types\": \"80 kinds\"}", "unreadable"},
        {Layout(79), "types holds 79 kinds"},
        {Layout(81), "types holds 81 kinds"},
        {Layout(80, 5, 7), "types[5] (column 5, row 0): kind 7 is not 0..3"},
        {Layout(80, 12, -2), "types[12] (column 2, row 1): kind -2 is not 0..3"},
        {Layout(80, 4, 1), "types[4] (column 4, row 0): three of a kind in a line"},
    };
    for (const auto& b : broken) {
        LogCapture log;
        EXPECT_FALSE(ArcadeTypesData::Parse(b.text, "ArcadeTypes.json").has_value()) << b.says;
        ASSERT_FALSE(log.Errors().empty()) << b.says;
        EXPECT_TRUE(log.Contains(b.says)) << b.says;
        EXPECT_TRUE(log.Contains("ArcadeTypes.json")) << b.says;
    }
}

TEST(ArcadeTypes, TheGuidesTileMustHaveASwapThatMakesALine) {
    Arcade_GuideData d;
    // Four kinds in turn along a row, shifted by two each row: no line anywhere, and none to be made.
    for (int i = 0; i < 80; ++i) d.types.push_back(static_cast<ARCADETILE_TYPE>((i % 10 + 2 * (i / 10)) % 4));
    const std::vector<std::string> problems = ArcadeTypesData::Check(d, "f.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "f.json: no swap of the guide's tile (6, 0) makes a line");
}

}  // namespace
