// The interface batcher may regroup commands only where the picture cannot tell: a piece never moves
// past one it overlaps, and every piece is drawn exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/DrawListBatcher.h"

namespace {

using eng::DrawList2D;
using eng::DrawListBatcher;
using eng::TexturePtr;
using eng::UIVertex;
using eng::Vec2;
using eng::Vec4;

// A rectangle to draw. Its place in the case's list is its number in the checks, and also the
// order in which it was added.
struct Piece {
    int texture;  // index into the case's textures
    Vec2 min, max;
    bool clip = false;
};

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    // The number of batches expected after regrouping.
    size_t draws;
};

// The pieces in drawing order, read back from the batches by their first vertex.
std::vector<size_t> DrawnOrder(const DrawListBatcher& b) {
    // A piece takes six indices, for two triangles, and four vertices. Stepping by six therefore
    // visits each piece once, and a vertex index divided by four is the piece's number: index 8
    // belongs to piece 2.
    std::vector<size_t> order;
    for (const DrawListBatcher::Batch& batch : b.Batches())
        for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6)
            order.push_back(b.Indices()[i] / 4);
    return order;
}

// The comparisons are strict, so pieces that share only an edge do not overlap: with x ranges 0 to
// 10 and 10 to 20, 10 < 10 fails.
bool Overlap(const Piece& a, const Piece& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class DrawListBatcherTest : public testing::TestWithParam<Case> {};

TEST_P(DrawListBatcherTest, RegroupsOnlyWhatNothingCovers) {
    const Case& c = GetParam();
    // The last entry is null and stands for a piece drawn in plain colour.
    const std::vector<TexturePtr> textures = {std::make_shared<eng::Texture>("a", 1, 1),
                                              std::make_shared<eng::Texture>("b", 1, 1), nullptr};
    DrawList2D list;
    for (const Piece& p : c.pieces) {
        const UIVertex v[4] = {{{p.min.x, p.min.y}, {0, 1}, eng::Color::White()},
                               {{p.min.x, p.max.y}, {0, 0}, eng::Color::White()},
                               {{p.max.x, p.max.y}, {1, 0}, eng::Color::White()},
                               {{p.max.x, p.min.y}, {1, 1}, eng::Color::White()}};
        list.AddQuad(textures[static_cast<size_t>(p.texture)], v, p.clip,
                     p.clip ? Vec4(0, 0, 50, 50) : Vec4(0));
    }
    // Kept across both rounds, so the second Build starts with the first one's results in place
    // and must replace them, not add to them.
    DrawListBatcher batcher;
    for (int frame = 0; frame < 2; ++frame) {  // a reused batcher gives the same
        batcher.Build(list);
        EXPECT_EQ(batcher.Batches().size(), c.draws);
        const std::vector<size_t> order = DrawnOrder(batcher);
        std::vector<size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<size_t> all(c.pieces.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = i;
        // Comparing with 0 to n - 1 catches a lost piece as well as a doubled one. It stops the
        // test on failure because the checks below use these numbers to index the pieces.
        ASSERT_EQ(sorted, all) << "every piece drawn once";
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j)
                if (Overlap(c.pieces[order[i]], c.pieces[order[j]])) {
                    // Of two overlapping pieces the one added first must be drawn first. Pairs
                    // that lie apart may come in either order.
                    EXPECT_LT(order[i], order[j])
                        << "piece " << order[j] << " moved under piece " << order[i];
                }
        // Joining must not mix states: each piece in a batch needs the batch's own texture and
        // clip flag.
        for (const DrawListBatcher::Batch& b : batcher.Batches())
            for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
                const Piece& p = c.pieces[batcher.Indices()[i] / 4];
                EXPECT_EQ(b.texture, textures[static_cast<size_t>(p.texture)].get());
                EXPECT_EQ(b.source->clip, p.clip);
            }
    }
}

// Labels (texture 1) on panels (texture 0), side by side: two draws however many there are.
std::vector<Piece> LabelledPanels(int n) {
    // Panels are 90 wide and start 100 apart, so each label overlaps only its own panel. All
    // panels can then go into one draw and all labels into a second.
    std::vector<Piece> out;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) * 100;
        out.push_back({0, {x, 0}, {x + 90, 40}});
        out.push_back({1, {x + 10, 10}, {x + 80, 30}});
    }
    return out;
}

// In the stack the third piece overlaps the second, so it cannot join the first despite the same
// texture, which leaves three draws. Where the pieces are apart, the third passes the second and
// joins the first. The names become part of the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListBatcherTest,
    testing::Values(Case{"LabelledPanelsSideBySide", LabelledPanels(6), 2},
                    Case{"AStackKeepsItsOrder",
                         {{0, {0, 0}, {50, 50}}, {1, {10, 10}, {60, 60}}, {0, {20, 20}, {70, 70}}},
                         3},
                    Case{"ApartJoinsOverAnOtherTexture",
                         {{0, {0, 0}, {10, 10}}, {1, {20, 0}, {30, 10}}, {0, {40, 0}, {50, 10}}},
                         2},
                    Case{"TouchingEdgesDoNotOverlap",
                         {{0, {0, 0}, {10, 10}}, {1, {10, 0}, {20, 10}}, {0, {20, 0}, {30, 10}}},
                         2},
                    Case{"ClipKeepsItsOwnDraw",
                         {{0, {0, 0}, {10, 10}}, {0, {20, 0}, {30, 10}, true}, {0, {40, 0}, {50, 10}}},
                         2},
                    Case{"PlainColourIsATextureToo",
                         {{2, {0, 0}, {10, 10}}, {0, {20, 0}, {30, 10}}, {2, {40, 0}, {50, 10}}},
                         2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
