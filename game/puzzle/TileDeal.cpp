/*
 * Picks the tile groups of a level and lists their tiles in temp_Tiles. Deal resets the state,
 * fills the four pools for the rule and then calls DealGroup once per group. While temp_Kinds
 * lasts, each new group drawn is one not dealt before; when it reaches 0, temp_Reusable starts the
 * repeat phase, which replays recorded GANG and KEZI groups in turn. The temp_ index lists refer
 * to positions in the pools, so the pools must not change between draws.
 */
#include "game/puzzle/TileDeal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Random.h"

namespace {

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Drops the last four groups but never empties a pool: 12 become 8, 5 become 1, and 4 or fewer
// stay as they are.
template <class T>
void TrimForFirstLevel(std::vector<T>& pool) {
    if (pool.size() >= 5) pool.resize(pool.size() - 4);
}

// The kinds each rule deals, in MATCH_TYPE order.
std::vector<MATCH_TYPE> KindsOf(RULE_TYPE rule) {
    using M = MATCH_TYPE;
    // MATCHING deals KEZI groups only. A value outside the enumeration falls through to CHI.
    switch (rule) {
        case RULE_TYPE::CHI:
            return {M::CHI};
        case RULE_TYPE::PENG:
            return {M::PENG};
        case RULE_TYPE::GANG:
            return {M::GANG};
        case RULE_TYPE::KEZI:
            return {M::KEZI};
        case RULE_TYPE::CHI_PENG:
            return {M::CHI, M::PENG};
        case RULE_TYPE::CHI_GANG:
            return {M::CHI, M::GANG};
        case RULE_TYPE::CHI_KEZI:
            return {M::CHI, M::KEZI};
        case RULE_TYPE::PENG_GANG:
            return {M::PENG, M::GANG};
        case RULE_TYPE::PENG_KEZI:
            return {M::PENG, M::KEZI};
        case RULE_TYPE::GANG_KEZI:
            return {M::GANG, M::KEZI};
        case RULE_TYPE::CHI_PENG_GANG:
            return {M::CHI, M::PENG, M::GANG};
        case RULE_TYPE::CHI_PENG_KEZI:
            return {M::CHI, M::PENG, M::KEZI};
        case RULE_TYPE::CHI_GANG_KEZI:
            return {M::CHI, M::GANG, M::KEZI};
        case RULE_TYPE::PENG_GANG_KEZI:
            return {M::PENG, M::GANG, M::KEZI};
        case RULE_TYPE::CHI_PENG_GANG_KEZI:
            return {M::CHI, M::PENG, M::GANG, M::KEZI};
        case RULE_TYPE::MATCHING:
            return {M::KEZI};
    }
    return {M::CHI};
}

// Needs at least one kind. A single kind is returned without using up a random number.
MATCH_TYPE Pick(const std::vector<MATCH_TYPE>& kinds) {
    if (kinds.size() == 1) return kinds.front();
    return kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))];
}

}  // namespace

// Maps a kind to its list of dealt pool indexes. KEZI leaves the switch, so the final return also
// covers any unlisted value.
std::vector<int>& TileDeal::Dealt(MATCH_TYPE kind) {
    switch (kind) {
        case MATCH_TYPE::CHI:
            return temp_Chi;
        case MATCH_TYPE::PENG:
            return temp_Peng;
        case MATCH_TYPE::GANG:
            return temp_Gang;
        case MATCH_TYPE::KEZI:
            break;
    }
    return temp_Kezi;
}

const std::vector<int>& TileDeal::Dealt(MATCH_TYPE kind) const {
    // Reuses the switch above; the cast is harmless here because that overload only selects a
    // member and changes nothing.
    return const_cast<TileDeal*>(this)->Dealt(kind);
}

int TileDeal::PoolSize(MATCH_TYPE kind) const {
    switch (kind) {
        case MATCH_TYPE::CHI:
            return static_cast<int>(types_Chi.size());
        case MATCH_TYPE::PENG:
            return static_cast<int>(types_Peng.size());
        case MATCH_TYPE::GANG:
            return static_cast<int>(types_Gang.size());
        case MATCH_TYPE::KEZI:
            break;
    }
    return static_cast<int>(types_Kezi.size());
}

void TileDeal::SetTileGroups(const Tile_Groups& source, RULE_TYPE rule, int level) {
    const Group_Groups& g = source.groups;
    types_Chi.clear();
    types_Peng.clear();
    types_Gang.clear();
    types_Kezi.clear();
    // Cleared here and not in Reset, so Deal depends on this call to leave the repeat phase of the
    // previous deal.
    temp_Reusable = false;
    switch (rule) {
        case RULE_TYPE::PENG:
        case RULE_TYPE::PENG_GANG:
        case RULE_TYPE::GANG_KEZI:
        case RULE_TYPE::PENG_GANG_KEZI:
            Append(types_Peng, g.peng_c1), Append(types_Peng, g.peng_c2), Append(types_Peng, g.peng_c0);
            Append(types_Gang, g.gang);
            Append(types_Kezi, g.kezi_d1), Append(types_Kezi, g.kezi_d2);
            break;
        case RULE_TYPE::KEZI:
        case RULE_TYPE::PENG_KEZI:
            Append(types_Peng, g.peng_c1), Append(types_Peng, g.peng_c2), Append(types_Peng, g.peng_c0);
            Append(types_Kezi, g.kezi_d1), Append(types_Kezi, g.kezi_d2), Append(types_Kezi, g.kezi_d0);
            break;
        case RULE_TYPE::MATCHING:
            Append(types_Kezi, g.kezi_d1), Append(types_Kezi, g.kezi_d2), Append(types_Kezi, g.kezi_d0);
            break;
        // Reached by every rule with CHI and by GANG alone. Two independent draws choose the
        // pools: type_Group 1 with type_Chi 0 gives chi_a2, peng_c2 with peng_c0, and kezi_d2.
        default:
            type_Group = eng::Random::Range(0, 2);
            type_Chi = eng::Random::Range(0, 2);
            if (type_Group == 0) {
                Append(types_Chi, type_Chi == 0 ? g.chi_a1 : g.chi_b1);
                Append(types_Peng, g.peng_c1), Append(types_Peng, g.peng_c0);
                Append(types_Kezi, g.kezi_d1);
            } else {
                Append(types_Chi, type_Chi == 0 ? g.chi_a2 : g.chi_b2);
                Append(types_Peng, g.peng_c2), Append(types_Peng, g.peng_c0);
                Append(types_Kezi, g.kezi_d2);
            }
            Append(types_Gang, g.gang);
            break;
    }
    // Trimming has to precede the first draw, because the pool size is both the range of the draw
    // and the limit for distinct groups. The CHI and KEZI pools keep their full size.
    if (level == 1) {
        TrimForFirstLevel(types_Peng);
        TrimForFirstLevel(types_Gang);
    }
}

bool TileDeal::GetGroupFull(MATCH_TYPE kind) const {
    // In the repeat phase no kind counts as full, since groups may be dealt again.
    if (temp_Reusable) return false;
    return static_cast<int>(Dealt(kind).size()) >= PoolSize(kind);
}

// An even choice among the given kinds, without regard to how many groups of them are left.
MATCH_TYPE TileDeal::GetRandomMatchType(std::initializer_list<MATCH_TYPE> kinds) const {
    return Pick(std::vector<MATCH_TYPE>(kinds));
}

MATCH_TYPE TileDeal::GetRandomType(RULE_TYPE rule) const {
    const int r = static_cast<int>(rule);
    if (r < 0 || r > 15) return MATCH_TYPE::CHI;
    const std::vector<MATCH_TYPE> kinds = KindsOf(rule);
    // A lone kind is returned even when its pool is used up; DealChiPeng then deals nothing, while
    // DealGangKezi deals a group again.
    if (kinds.size() == 1) return kinds.front();  // single-kind rules and MATCHING
    // Prefers kinds that still have undealt groups, so an exhausted pool does not waste a turn
    // while another has some left.
    if (!temp_Reusable) {
        std::vector<MATCH_TYPE> open;
        for (MATCH_TYPE k : kinds)
            if (!GetGroupFull(k)) open.push_back(k);
        if (!open.empty()) return Pick(open);
    }
    // With every pool used up, only GANG and KEZI may repeat, so the choice narrows to those.
    std::vector<MATCH_TYPE> repeatable;
    for (MATCH_TYPE k : kinds)
        if (k == MATCH_TYPE::GANG || k == MATCH_TYPE::KEZI) repeatable.push_back(k);
    if (repeatable.empty()) return Pick({MATCH_TYPE::CHI, MATCH_TYPE::PENG});  // CHI_PENG
    return Pick(repeatable);
}

int TileDeal::GetRandomIndex(MATCH_TYPE kind) const {
    const bool repeatable = kind == MATCH_TYPE::GANG || kind == MATCH_TYPE::KEZI;
    // In the repeat phase the draw is limited to indexes already dealt, which keeps the number of
    // distinct groups within the quota. 0 stands in when there are none.
    if (repeatable && temp_Reusable) {
        const std::vector<int>& dealt = Dealt(kind);
        if (dealt.empty()) return 0;
        return dealt[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(dealt.size())))];
    }
    return eng::Random::Range(0, PoolSize(kind));
}

void TileDeal::AddTileType(MATCH_TYPE kind, int index) {
    // An index that is outside the pool adds no tiles, which also covers an empty pool.
    if (index < 0 || index >= PoolSize(kind)) return;
    const auto i = static_cast<size_t>(index);
    // A group adds two tiles, or three for KEZI, side by side; the order stays that of dealing
    // until RandomSort is applied.
    switch (kind) {
        case MATCH_TYPE::CHI:
            temp_Tiles.insert(temp_Tiles.end(), {types_Chi[i].type_1, types_Chi[i].type_2});
            break;
        case MATCH_TYPE::PENG:
            temp_Tiles.insert(temp_Tiles.end(), {types_Peng[i].type_1, types_Peng[i].type_2});
            break;
        case MATCH_TYPE::GANG:
            temp_Tiles.insert(temp_Tiles.end(), {types_Gang[i].type_1, types_Gang[i].type_2});
            break;
        case MATCH_TYPE::KEZI:
            temp_Tiles.insert(temp_Tiles.end(),
                              {types_Kezi[i].type_1, types_Kezi[i].type_2, types_Kezi[i].type_3});
            break;
    }
}

void TileDeal::CheckReusable(int num) {
    // Counts down the quota of distinct groups. With 3 kinds, the third new group brings it to 0
    // and starts the repeat phase; the clamp keeps it from going below 0.
    temp_Kinds = std::clamp(temp_Kinds - num, 0, 9999);
    temp_Reusable = temp_Kinds <= 0;
}

// Counts distinct groups, not tile types: repeats are not added to these lists.
int TileDeal::Get_TileKinds() const {
    return static_cast<int>(temp_Chi.size() + temp_Peng.size() + temp_Gang.size() + temp_Kezi.size());
}

void TileDeal::Reset(const Params& p) {
    temp_Tiles.clear();
    temp_Chi.clear();
    temp_Peng.clear();
    temp_Gang.clear();
    temp_Kezi.clear();
    temp_Types.clear();
    temp_TypeIndexes.clear();
    temp_Kinds = p.kinds;
    temp_Inverses = p.inverses;
    temp_MatchType = p.matchType;
    skippedEmpty_ = 0;
}

void TileDeal::DealChiPeng(MATCH_TYPE kind, bool debug) {
    std::vector<int>& dealt = Dealt(kind);
    int index = GetRandomIndex(kind);
    // CHI and PENG groups are never dealt twice, so a used-up pool gives up this turn. The size
    // test also guarantees that the redraw below ends, because dealt holds distinct indexes and at
    // least one is still free.
    if (static_cast<int>(dealt.size()) >= PoolSize(kind) || temp_Reusable) {
        if (debug) eng::Log::Info("创建异常：组合类型<" + MatchTypeName(kind) + ">不可重复");
        return;
    }
    while (Contains(dealt, index)) index = GetRandomIndex(kind);
    AddTileType(kind, index);
    dealt.push_back(index);
    CheckReusable(1);
}

void TileDeal::DealGangKezi(MATCH_TYPE kind, size_t cursor) {
    std::vector<int>& dealt = Dealt(kind);
    // In the repeat phase cursor must be within temp_TypeIndexes; DealGroup checks this before
    // calling.
    int index = temp_Reusable ? temp_TypeIndexes[cursor] : GetRandomIndex(kind);
    if (PoolSize(kind) == 0) {
        ++skippedEmpty_;
        return;
    }
    // Only a new group is recorded and charged to the quota. If the pool is used up while quota
    // remains, the index drawn above is dealt again and temp_Kinds stays as it is.
    if (!temp_Reusable && static_cast<int>(dealt.size()) < PoolSize(kind)) {
        while (Contains(dealt, index)) index = GetRandomIndex(kind);
        // These two lists grow together, so one cursor reads both the kind and the index of a
        // recorded group.
        temp_TypeIndexes.push_back(index);
        temp_Types.push_back(kind);
        dealt.push_back(index);
        CheckReusable(1);
    }
    AddTileType(kind, index);
}

void TileDeal::DealGroup(RULE_TYPE rule, size_t& cursor, bool debug) {
    if (temp_Reusable && cursor >= temp_Types.size()) {
        ++skippedEmpty_;  // the repeat phase began before any GANG or KEZI group was recorded
    } else {
        // The repeat phase replays the recorded kind instead of drawing one, and only GANG and
        // KEZI are ever recorded.
        type_Random = temp_Reusable ? temp_Types[cursor] : GetRandomType(rule);
        if (type_Random == MATCH_TYPE::CHI || type_Random == MATCH_TYPE::PENG)
            DealChiPeng(type_Random, debug);
        else
            DealGangKezi(type_Random, cursor);
    }
    // Also runs in the call that uses up the quota, so replay starts at the second record if there
    // is one. With KEZI, 2 kinds and 5 groups, A and B are dealt first, then B, A, B.
    if (temp_Reusable) cursor = cursor + 1 < temp_TypeIndexes.size() ? cursor + 1 : 0;
}

bool TileDeal::Deal(const Tile_Groups& source, const Params& p) {
    // Rejected before Reset, so the previous deal stays intact.
    if (p.kinds < 1 || p.groups < 1) return false;
    // Reset sets the quota and empties the lists of dealt indexes, which would otherwise point
    // into the old pools.
    Reset(p);
    SetTileGroups(source, p.rule_type, p.level);
    size_t cursor = 0;
    // groups counts turns, not results: a turn that finds nothing to deal is not made up for, so
    // temp_Tiles can hold fewer groups than asked.
    for (int i = 0; i < p.groups; ++i) DealGroup(p.rule_type, cursor, p.debug);
    if (skippedEmpty_ > 0) {
        eng::Log::Error("创建异常：组合类型<" + RuleTypeName(p.rule_type) + ">没有可发的杠或刻组合，跳过" +
                        std::to_string(skippedEmpty_) + "个组合");
    }
    if (p.debug) {
        std::string line = "组合类型：<" + RuleTypeName(p.rule_type) + ">";
        if (p.rule_type == RULE_TYPE::MATCHING) line += "，特殊关卡类型：" + std::to_string(p.matchType);
        line += "，共" + std::to_string(Get_TileKinds()) + "种类型，" + std::to_string(p.groups) +
                "个组合，" + std::to_string(temp_Tiles.size()) + "个麻将";
        eng::Log::Info(line);
    }
    return true;
}

std::vector<TILE_TYPE> TileDeal::RandomSort(const std::vector<TILE_TYPE>& list, eng::RandomGenerator& rng) {
    std::vector<TILE_TYPE> out;
    out.reserve(list.size());
    for (TILE_TYPE t : list) {
        // The upper bound is exclusive, so a tile never goes behind the last one. From A, B, C the
        // result is B, A after two steps and then C, B, A or B, C, A.
        const int at = out.empty() ? 0 : rng.Range(0, static_cast<int>(out.size()));
        out.insert(out.begin() + at, t);
    }
    return out;
}

std::vector<TILE_TYPE> TileDeal::RandomSort(const std::vector<TILE_TYPE>& list) {
    // The shuffle draws from its own generator, not from the shared eng::Random used for dealing.
    eng::RandomGenerator rng(eng::Random::ClockSeed());
    return RandomSort(list, rng);
}
