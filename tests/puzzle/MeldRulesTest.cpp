#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/MeldRules.h"

namespace {

using T = TILE_TYPE;

enum class Shape { Single, Double, Sequence };

// The catalogue as the tiles look: three number suits of 9 singles, 9 doubled and 8 sequence tiles,
// then the honour and bonus families of singles followed by as many doubled tiles.
struct Family {
    int first;
    int singles;
    int sequences;
    bool numbers;
};
constexpr Family kFamilies[] = {{0, 9, 8, true},   {26, 9, 8, true},  {52, 9, 8, true},  {78, 4, 0, false},
                                {86, 4, 0, false}, {94, 4, 0, false}, {102, 3, 0, false}};

struct Kind {
    Shape shape;
    bool number;
};

Kind KindOf(int value) {
    for (const Family& f : kFamilies) {
        const int offset = value - f.first;
        if (offset < 0 || offset >= 2 * f.singles + f.sequences) continue;
        const Shape s = offset < f.singles       ? Shape::Single
                        : offset < 2 * f.singles ? Shape::Double
                                                 : Shape::Sequence;
        return {s, f.numbers};
    }
    ADD_FAILURE() << "no family holds " << value;
    return {Shape::Single, false};
}

// A sequence tile melds only as CHI, a doubled tile only as PENG or GANG, a single honour only as PENG
// or KEZI; single number tiles as CHI, PENG or KEZI. The gift tile is in no set.
TEST(MeldRules, EachKindAcceptsTheTilesOfItsShapes) {
    for (int v = 0; v <= 107; ++v) {
        const Kind k = KindOf(v);
        const T type = static_cast<T>(v);
        SCOPED_TRACE(TileTypeName(type));
        EXPECT_EQ(MeldRules::IsEligible(MATCH_TYPE::CHI, type),
                  k.number && (k.shape == Shape::Single || k.shape == Shape::Sequence));
        EXPECT_EQ(MeldRules::IsEligible(MATCH_TYPE::PENG, type), k.shape != Shape::Sequence);
        EXPECT_EQ(MeldRules::IsEligible(MATCH_TYPE::GANG, type), k.shape == Shape::Double);
        EXPECT_EQ(MeldRules::IsEligible(MATCH_TYPE::KEZI, type), k.shape == Shape::Single);
        EXPECT_EQ(MeldRules::IsSingle(type), k.shape == Shape::Single);
    }
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG, MATCH_TYPE::GANG, MATCH_TYPE::KEZI})
        EXPECT_FALSE(MeldRules::IsEligible(kind, T::DRAGON_PROP));
}

// Partner lists keep the table's order and repeats; GANG and KEZI name the type itself, eligible or
// not (eligibility is asked first); a type in no entry has no partner.
TEST(MeldRules, PartnerListsFollowTheTables) {
    Tile_Groups g;
    g.rules.chi = {
        {T::BAM_S23, T::BAM_1}, {T::BAM_4, T::BAM_S23}, {T::BAM_S23, T::BAM_1}, {T::BAM_2, T::BAM_2}};
    g.rules.peng = {{T::BAM_1, T::BAM_D1}, {T::BAM_D1, T::BAM_1}};
    using L = MeldRules::Partners;
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::CHI, T::BAM_S23), (L{T::BAM_1, T::BAM_4, T::BAM_1}));
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::CHI, T::BAM_2), L{T::BAM_2});
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::PENG, T::BAM_D1), (L{T::BAM_1, T::BAM_1}));
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::PENG, T::BAM_S23), L{});
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::GANG, T::BAM_1), L{T::BAM_1});
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::KEZI, T::BAM_D1), L{T::BAM_D1});
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::CHI, T::DRAGON_PROP), L{});
    EXPECT_EQ(MeldRules::GetMatchType(g, MATCH_TYPE::PENG, T::DRAGON_PROP), L{});
}

// The kinds are tried CHI, PENG, GANG, KEZI; the first search that finds partners decides, and a KEZI
// needs two others. Each search here reports what it was asked, so the order shows.
TEST(MeldRules, TheFirstKindThatFindsPartnersDecides) {
    struct Tile {};
    Tile a, b;
    const struct {
        const char* name;
        bool chi, peng, gang;
        int kezi;
        std::optional<MATCH_TYPE> found;
        std::string asked;
    } cases[] = {
        {"chi before peng", true, true, true, 2, MATCH_TYPE::CHI, "c"},
        {"peng before gang", false, true, true, 2, MATCH_TYPE::PENG, "cp"},
        {"gang before kezi", false, false, true, 2, MATCH_TYPE::GANG, "cpg"},
        {"kezi with two others", false, false, false, 2, MATCH_TYPE::KEZI, "cpgk"},
        {"one other is no kezi", false, false, false, 1, std::nullopt, "cpgk"},
        {"nothing", false, false, false, 0, std::nullopt, "cpgk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string asked;
        const auto one = [&](char tag, bool hit) {
            return [&asked, tag, hit, &a](T) -> Tile* {
                asked += tag;
                return hit ? &a : nullptr;
            };
        };
        const auto meld =
            MeldRules::FindMeld<Tile>(T::BAM_1, one('c', c.chi), one('p', c.peng), one('g', c.gang), [&](T) {
                asked += 'k';
                std::vector<Tile*> found(static_cast<size_t>(c.kezi), &b);
                return found;
            });
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(meld.has_value(), c.found.has_value());
        if (!meld) continue;
        EXPECT_EQ(meld->kind, *c.found);
        EXPECT_EQ(meld->partners.size(), *c.found == MATCH_TYPE::KEZI ? 2u : 1u);
    }
    EXPECT_EQ(MeldRules::EffectKind(MATCH_TYPE::KEZI), MATCH_TYPE::PENG);
    EXPECT_EQ(MeldRules::EffectKind(MATCH_TYPE::GANG), MATCH_TYPE::GANG);
}

}  // namespace
