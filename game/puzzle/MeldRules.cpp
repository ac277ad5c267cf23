/*
 * Decides by numeric tile ranges which meld kinds a type may take part in, and looks up the types
 * that complete it. GetMatchType does not test eligibility itself, so callers use IsEligible for
 * that.
 */
#include "game/puzzle/MeldRules.h"

namespace MeldRules {

namespace {
bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}
}  // namespace

bool IsSingle(TILE_TYPE type) {
    const int v = static_cast<int>(type);
    return In(v, 0, 8) || In(v, 26, 34) || In(v, 52, 60) || In(v, 78, 81) || In(v, 86, 89) || In(v, 94, 97) ||
           In(v, 102, 104);
}

// Ranges include both ends and depend on the numeric order of TILE_TYPE, so renumbering it breaks
// them. Each PENG type is in exactly one of the GANG and KEZI sets: 5 passes CHI, PENG and KEZI,
// while 10 passes PENG and GANG.
bool IsEligible(MATCH_TYPE kind, TILE_TYPE type) {
    const int v = static_cast<int>(type);
    switch (kind) {
        case MATCH_TYPE::CHI:
            return In(v, 0, 8) || In(v, 18, 34) || In(v, 44, 60) || In(v, 70, 77);
        case MATCH_TYPE::PENG:
            return In(v, 0, 17) || In(v, 26, 43) || In(v, 52, 69) || In(v, 78, 107);
        case MATCH_TYPE::GANG:
            return In(v, 9, 17) || In(v, 35, 43) || In(v, 61, 69) || In(v, 82, 85) || In(v, 90, 93) ||
                   In(v, 98, 101) || In(v, 105, 107);
        case MATCH_TYPE::KEZI:
            return IsSingle(type);
    }
    return false;
}

namespace {
template <class Entry>
void CollectPartners(const std::vector<Entry>& table, TILE_TYPE type, Partners& out) {
    for (const Entry& e : table) {
        // Entries match from either side; one pairing a type with itself adds it once.
        if (e.type_1 == type)
            out.push_back(e.type_2);
        else if (e.type_2 == type)
            out.push_back(e.type_1);
    }
}
}  // namespace

Partners GetMatchType(const Tile_Groups& groups, MATCH_TYPE kind, TILE_TYPE type) {
    Partners out;
    switch (kind) {
        case MATCH_TYPE::CHI:
            CollectPartners(groups.rules.chi, type, out);
            break;
        case MATCH_TYPE::PENG:
            CollectPartners(groups.rules.peng, type, out);
            break;
        case MATCH_TYPE::GANG:
        case MATCH_TYPE::KEZI:
            out.push_back(type);
            break;
    }
    return out;
}

}  // namespace MeldRules
