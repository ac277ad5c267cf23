#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/arcade/ArcadeCoord.h"
#include "support/SceneFixture.h"

namespace {

using T = ARCADETILE_TYPE;

// The type map on a world of its own, drawn from rows of letters: D dot, R red, G green, W white,
// anything else empty. Row 0 is the first string.
class Coords : public SceneFixture {
protected:
    Coords() {
        coords = world->CreateObject("Grid").AddComponent<ArcadeCoord>();
        Step();
    }
    void Draw(const std::vector<std::string>& rows) {
        coords->Init();
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) coords->SetParam(ArcadeCell(x, y), Kind(rows[y][x]));
    }
    static T Kind(char c) {
        switch (c) {
            case 'D':
                return T::DOT;
            case 'R':
                return T::RED;
            case 'G':
                return T::GREEN;
            case 'W':
                return T::WHITE;
            default:
                return T::NONE;
        }
    }
    ArcadeCoord* coords = nullptr;
};

TEST_F(Coords, EveryCellStartsEmptyAndCellsOffTheGridAreRefusedWithALogLine) {
    EXPECT_EQ(coords->coordDict.size(), 80u);
    for (const auto& [cell, type] : coords->coordDict) EXPECT_EQ(type, T::NONE);
    coords->SetParam({3, 2}, T::RED);
    EXPECT_EQ(coords->GetParam({3, 2}), T::RED);
    for (const ArcadeCell off :
         {ArcadeCell(10, 0), ArcadeCell(0, 8), ArcadeCell(-1, 3), ArcadeCell(2.5f, 1)}) {
        errors.clear();
        coords->SetParam(off, T::GREEN);
        EXPECT_EQ(coords->GetParam(off), T::NONE);
        EXPECT_EQ(errors.size(), 2u);
        EXPECT_TRUE(LoggedError("未找到坐标" + ArcadeCellText(off) + "数据"));
    }
    EXPECT_EQ(coords->coordDict.size(), 80u);
}

TEST_F(Coords, TheFillMayNotPutAThirdOfAKindAfterTwoToTheLeftOrTwoAbove) {
    const struct {
        std::vector<std::string> grid;
        ArcadeCell at;
        T type;
        bool allowed;
    } cases[] = {
        {{"RR"}, {2, 0}, T::RED, false},
        {{"RR"}, {2, 0}, T::GREEN, true},
        {{"R.R"}, {3, 0}, T::RED, true},  // only the two cells right before count
        {{"..R", "..R"}, {2, 2}, T::RED, false},
        {{"..R", "..G"}, {2, 2}, T::RED, true},
        {{"GG", "..", "GG"}, {0, 1}, T::GREEN, true},  // cells to the right and below are not known yet
        {{"DD"}, {0, 0}, T::DOT, true},                // off the grid counts nothing
    };
    for (const auto& c : cases) {
        Draw(c.grid);
        EXPECT_EQ(coords->CanCreateType(c.at, c.type), c.allowed) << ArcadeCellText(c.at);
    }
}

TEST_F(Coords, ASwapClearsTheRunsOfTwoOrMoreBesideTheCellHorizontalFirst) {
    using Cells = std::vector<ArcadeCell>;
    const struct {
        std::vector<std::string> grid;
        ArcadeCell at;
        T type;
        Cells cleared;
    } cases[] = {
        {{".R.."}, {2, 0}, T::RED, {}},                                      // one neighbour alone
        {{"RR.."}, {2, 0}, T::RED, {{1, 0}, {0, 0}}},                        // two to the left
        {{".R.R"}, {2, 0}, T::RED, {{1, 0}, {3, 0}}},                        // one each side
        {{"RR.RR"}, {2, 0}, T::RED, {{1, 0}, {0, 0}, {3, 0}, {4, 0}}},       // a line of five
        {{"..G", "..G", "...", ".G."}, {2, 2}, T::GREEN, {{2, 1}, {2, 0}}},  // upwards; a diagonal is none
        {{"WW.", "..W", "..W"}, {2, 0}, T::WHITE, {{1, 0}, {0, 0}, {2, 1}, {2, 2}}},  // a cross
        {{"W.W", "...", ".W."}, {1, 1}, T::WHITE, {}},
        {{"RR.GG"}, {2, 0}, T::GREEN, {{3, 0}, {4, 0}}},
        {{"...", "..."}, {1, 0}, T::NONE, {}},  // empty cells make no line
    };
    for (const auto& c : cases) {
        Draw(c.grid);
        EXPECT_EQ(coords->CanExchange(c.at, c.type), c.cleared) << ArcadeCellText(c.at);
    }
    // At the edge the runs stop, they do not wrap round to the next row.
    Draw({"........RR", "G........."});
    EXPECT_TRUE(coords->CanExchange({0, 1}, T::RED).empty());
}

}  // namespace
