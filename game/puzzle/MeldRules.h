#pragma once

#include <optional>
#include <vector>

#include "engine/core/SmallVector.h"
#include "game/puzzle/TileGroups.h"
#include "game/puzzle/TileTypes.h"

// The meld kinds' eligibility sets, the partner lookup, and the meld test shared by the slot bar and
// the matching prop. Each user supplies its own candidate searches; the test fixes their order.
namespace MeldRules {

bool IsEligible(MATCH_TYPE kind, TILE_TYPE type);
bool IsSingle(TILE_TYPE type);

// Partner types of `type` for `kind`, in table order with repeats. Asked on every tap: kept off the heap.
using Partners = eng::SmallVector<TILE_TYPE, 16>;
Partners GetMatchType(const Tile_Groups& groups, MATCH_TYPE kind, TILE_TYPE type);

// The effect shown for a meld: a KEZI shows as PENG.
inline MATCH_TYPE EffectKind(MATCH_TYPE found) {
    return found == MATCH_TYPE::KEZI ? MATCH_TYPE::PENG : found;
}

// Tiles of a meld, found on every tap: kept off the heap.
template <class Item>
using MeldTiles = eng::SmallVector<Item*, 16>;

template <class Item>
struct Meld {
    MATCH_TYPE kind;
    MeldTiles<Item> partners;  // the tiles that meld with the tested one, in candidate order
};

// Tries CHI, PENG, GANG, then KEZI with the caller's searches (each returns nothing when its kind does
// not apply); the first that finds partners decides.
template <class Item, class Chi, class Peng, class Gang, class Kezi>
std::optional<Meld<Item>> FindMeld(TILE_TYPE type, Chi chi, Peng peng, Gang gang, Kezi kezi) {
    if (Item* p = chi(type)) return Meld<Item>{MATCH_TYPE::CHI, {p}};
    if (Item* p = peng(type)) return Meld<Item>{MATCH_TYPE::PENG, {p}};
    if (Item* p = gang(type)) return Meld<Item>{MATCH_TYPE::GANG, {p}};
    auto three = kezi(type);
    if (three.size() >= 2) {
        Meld<Item> m{MATCH_TYPE::KEZI, {}};
        for (Item* p : three) m.partners.push_back(p);
        return m;
    }
    return std::nullopt;
}

}  // namespace MeldRules
