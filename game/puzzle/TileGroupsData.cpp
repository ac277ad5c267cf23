/*
 * Reads the tile groups from a JSON resource and reports content that could not meld or be dealt.
 * Load fetches the text, Parse turns it into Tile_Groups, and Check runs a Checker over the result
 * and collects one message per problem. Problems are logged but do not stop loading: the caller
 * gets the data as it was read. The pools are judged against the partner tables of the same data,
 * so a wrong table entry can also show up as a wrong pool entry.
 */
#include "game/puzzle/TileGroupsData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "game/puzzle/MeldRules.h"

// The records name the members of each struct for the JSON reader, so a member added to a struct
// belongs here as well.
MH_RECORD(Group_Chi, type_1, type_2)
MH_RECORD(Group_Peng, type_1, type_2)
MH_RECORD(Group_Gang, type_1, type_2)
MH_RECORD(Group_Kezi, type_1, type_2, type_3)
MH_RECORD(Group_Guide, chi, peng, kezi, gang)
MH_RECORD(Group_Rules, name, chi, peng, gang, kezi)
MH_RECORD(Group_Groups, name, guide, chi_a1, chi_a2, chi_b1, chi_b2, peng_c0, peng_c1, peng_c2, gang, kezi_d0,
          kezi_d1, kezi_d2)
MH_RECORD(Tile_Groups, rules, groups)

namespace TileGroupsData {

namespace {

// Refers to the groups without copying them, so they must outlive the checker. Messages gather in
// out in the order of the checks in Run.
struct Checker {
    const Tile_Groups& g;
    std::string file;
    std::vector<std::string> out;

    // Builds the prefix of a message with a zero-based index: the fourth GANG group gives
    // "TileGroups.json: groups.gang[3]".
    std::string At(const std::string& array, size_t i) const {
        return file + ": " + array + "[" + std::to_string(i) + "]";
    }

    // DRAGON_PROP is a valid type but is refused here, because it may not appear in tables or
    // pools.
    bool Known(TILE_TYPE t) const {
        return IsValidTileType(static_cast<int>(t)) && t != TILE_TYPE::DRAGON_PROP;
    }

    template <class E>
    bool InTable(const std::vector<E>& table, TILE_TYPE a, TILE_TYPE b) const {
        // The order within a pair does not matter: a table entry of a and b also accepts b and a.
        return std::any_of(table.begin(), table.end(), [&](const E& e) {
            return (e.type_1 == a && e.type_2 == b) || (e.type_1 == b && e.type_2 == a);
        });
    }

    template <class E>
    void PartnerTable(const std::vector<E>& table, MATCH_TYPE kind, const std::string& name) {
        for (size_t i = 0; i < table.size(); ++i) {
            const E& e = table[i];
            // An unknown type gets this one message and skips the meld test, which would only
            // report the same entry again.
            if (!Known(e.type_1) || !Known(e.type_2)) {
                out.push_back(At(name, i) + ": unknown tile type");
                continue;
            }
            // Each type is tested on its own for the kind. Whether the two belong together is not
            // judged, since this table is what defines the pairs.
            if (!MeldRules::IsEligible(kind, e.type_1) || !MeldRules::IsEligible(kind, e.type_2))
                out.push_back(At(name, i) + ": " + TileTypeName(e.type_1) + "/" + TileTypeName(e.type_2) +
                              " cannot meld as " + MatchTypeName(kind));
        }
    }

    // A pool group of two must be a pair of that kind's partner table.
    template <class E>
    void PairPool(const std::vector<E>& pool, const std::vector<E>& table, MATCH_TYPE kind,
                  const std::string& name) {
        for (size_t i = 0; i < pool.size(); ++i)
            if (!PairMelds(pool[i], table, kind))
                out.push_back(At(name, i) + ": " + Describe(pool[i]) + " is not a " + MatchTypeName(kind) +
                              " meld");
    }

    template <class E>
    bool PairMelds(const E& e, const std::vector<E>& table, MATCH_TYPE kind) const {
        // The types are checked one by one before the table is searched, so a pair that the table
        // lists wrongly is still refused in a pool.
        return Known(e.type_1) && Known(e.type_2) && MeldRules::IsEligible(kind, e.type_1) &&
               MeldRules::IsEligible(kind, e.type_2) && InTable(table, e.type_1, e.type_2);
    }

    static std::string Describe(const Group_Chi& e) {
        return TileTypeName(e.type_1) + "+" + TileTypeName(e.type_2);
    }
    static std::string Describe(const Group_Peng& e) {
        return TileTypeName(e.type_1) + "+" + TileTypeName(e.type_2);
    }

    bool GangMelds(const Group_Gang& e) const {
        // With both types equal, testing the first one covers the pair. KeziMelds relies on the
        // same for its three.
        return Known(e.type_1) && e.type_1 == e.type_2 && MeldRules::IsEligible(MATCH_TYPE::GANG, e.type_1);
    }
    bool KeziMelds(const Group_Kezi& e) const {
        return Known(e.type_1) && e.type_1 == e.type_2 && e.type_2 == e.type_3 &&
               MeldRules::IsEligible(MATCH_TYPE::KEZI, e.type_1);
    }

    void GangPool(const std::vector<Group_Gang>& pool, const std::string& name) {
        for (size_t i = 0; i < pool.size(); ++i)
            if (!GangMelds(pool[i]))
                out.push_back(At(name, i) + ": a GANG group needs two identical doubled tiles");
    }
    void KeziPool(const std::vector<Group_Kezi>& pool, const std::string& name) {
        for (size_t i = 0; i < pool.size(); ++i)
            if (!KeziMelds(pool[i]))
                out.push_back(At(name, i) + ": a KEZI group needs three identical single tiles");
    }

    // An empty pool passes the entry checks above, as there is nothing to walk, so it needs a
    // message of its own.
    void Empty(bool empty, const std::string& name) {
        if (empty)
            out.push_back(file + ": groups." + name +
                          " is empty; rules dealing it would have nothing to draw");
    }

    void Run() {
        const Group_Rules& r = g.rules;
        const Group_Groups& p = g.groups;
        // Only CHI and PENG depend on a partner table. GANG and KEZI groups are judged by
        // identical types, so their tables are not consulted.
        PartnerTable(r.chi, MATCH_TYPE::CHI, "rules.chi");
        PartnerTable(r.peng, MATCH_TYPE::PENG, "rules.peng");
        PairPool(p.chi_a1, r.chi, MATCH_TYPE::CHI, "groups.chi_a1");
        PairPool(p.chi_a2, r.chi, MATCH_TYPE::CHI, "groups.chi_a2");
        PairPool(p.chi_b1, r.chi, MATCH_TYPE::CHI, "groups.chi_b1");
        PairPool(p.chi_b2, r.chi, MATCH_TYPE::CHI, "groups.chi_b2");
        PairPool(p.peng_c0, r.peng, MATCH_TYPE::PENG, "groups.peng_c0");
        PairPool(p.peng_c1, r.peng, MATCH_TYPE::PENG, "groups.peng_c1");
        PairPool(p.peng_c2, r.peng, MATCH_TYPE::PENG, "groups.peng_c2");
        GangPool(p.gang, "groups.gang");
        KeziPool(p.kezi_d0, "groups.kezi_d0");
        KeziPool(p.kezi_d1, "groups.kezi_d1");
        KeziPool(p.kezi_d2, "groups.kezi_d2");
        // The PENG lists are tested in pairs because TileDeal joins peng_c0 with peng_c1 or
        // peng_c2: an empty peng_c1 is acceptable while peng_c0 has entries, and the reverse.
        for (const auto& [empty, name] : {std::pair{p.chi_a1.empty(), "chi_a1"},
                                          {p.chi_a2.empty(), "chi_a2"},
                                          {p.chi_b1.empty(), "chi_b1"},
                                          {p.chi_b2.empty(), "chi_b2"},
                                          {p.peng_c0.empty() && p.peng_c1.empty(), "peng_c0 + peng_c1"},
                                          {p.peng_c0.empty() && p.peng_c2.empty(), "peng_c0 + peng_c2"},
                                          {p.gang.empty(), "gang"},
                                          {p.kezi_d0.empty(), "kezi_d0"},
                                          {p.kezi_d1.empty(), "kezi_d1"},
                                          {p.kezi_d2.empty(), "kezi_d2"}})
            Empty(empty, name);
        // The guide holds one group of each kind, and each has to pass the same test as a pool
        // entry.
        const Group_Guide& t = p.guide;
        if (!PairMelds(t.chi, r.chi, MATCH_TYPE::CHI))
            out.push_back(file + ": groups.guide.chi is not a CHI meld");
        if (!PairMelds(t.peng, r.peng, MATCH_TYPE::PENG))
            out.push_back(file + ": groups.guide.peng is not a PENG meld");
        if (!KeziMelds(t.kezi)) out.push_back(file + ": groups.guide.kezi is not a KEZI meld");
        if (!GangMelds(t.gang)) out.push_back(file + ": groups.guide.gang is not a GANG meld");
    }
};

}  // namespace

// An empty result means that no problem was found. file serves only to label the messages.
std::vector<std::string> Check(const Tile_Groups& groups, const std::string& file) {
    Checker c{groups, file, {}};
    c.Run();
    return c.out;
}

Tile_Groups Load(const std::string& name) {
    const std::string file = name + ".json";
    const auto text = eng::Resources::LoadText(name);
    // Returns empty groups without running Check, so a missing resource gives one error instead of
    // one more for each empty pool.
    if (!text) {
        eng::Log::Error(file + ": not found; no tiles can be dealt");
        return {};
    }
    return Parse(*text, file);
}

Tile_Groups Parse(std::string_view text, const std::string& file) {
    Tile_Groups groups = eng::Json::Parse<Tile_Groups>(text, file);
    // Logging is the only consequence: faulty entries stay in the groups that are returned.
    for (const std::string& problem : Check(groups, file)) eng::Log::Error(problem);
    return groups;
}

}  // namespace TileGroupsData
