#include "game/flow/LevelCatalogCheck.h"

#include <cmath>

namespace LevelCatalogCheck {

namespace {

constexpr int kAuthoredLevels = 19;

bool DealsRepeatable(RULE_TYPE rule) {
    switch (rule) {
        case RULE_TYPE::CHI:
        case RULE_TYPE::PENG:
        case RULE_TYPE::CHI_PENG:
            return false;
        default:
            return true;
    }
}

// Share of the rule's kinds that may repeat (GANG, KEZI), as the deal draws them.
double RepeatableShare(RULE_TYPE rule) {
    const std::string name = RuleTypeName(rule);
    int all = 0, repeatable = 0;
    for (const char* k : {"CHI", "PENG", "GANG", "KEZI"}) {
        if (name.find(k) == std::string::npos) continue;
        ++all;
        if (std::string(k) == "GANG" || std::string(k) == "KEZI") ++repeatable;
    }
    if (rule == RULE_TYPE::MATCHING) return 1;
    return all ? static_cast<double>(repeatable) / all : 0;
}

std::string RowName(int level) {
    return "levels.json: level " + std::to_string(level);
}

void CheckLayout(int index, const std::string& who, const std::vector<Matching_Level>& layouts,
                 const Matching_Data& points, std::vector<std::string>& out) {
    if (index < 0 || index >= static_cast<int>(layouts.size())) {
        out.push_back(who + ": special layout " + std::to_string(index) +
                      " missing in levels.json matching_Levels");
        return;
    }
    if (index >= static_cast<int>(points.types.size())) {
        out.push_back(who + ": special layout " + std::to_string(index) +
                      " missing in MatchTypes.json types");
        return;
    }
    const Matching_Level& size = layouts[static_cast<size_t>(index)];
    const size_t tiles = static_cast<size_t>(std::max(0, size.groups)) * 3;
    const size_t have = points.types[static_cast<size_t>(index)].points.size();
    if (have < tiles)
        out.push_back("MatchTypes.json: layout " + std::to_string(index) + " has " + std::to_string(have) +
                      " points for " + std::to_string(tiles) + " tiles");
    if (size.kinds < 1 || size.groups < 1)
        out.push_back("levels.json: matching_Levels " + std::to_string(index) +
                      " needs kinds and groups of at least 1");
}

void CheckRow(int level, const Level_Data& row, const std::vector<Matching_Level>& layouts,
              const Matching_Data& points, std::vector<std::string>& out) {
    if (row.matching) {
        const int i = row.matching_Type;
        if (i < 0 || i >= static_cast<int>(layouts.size()) || i >= static_cast<int>(points.types.size()))
            out.push_back(RowName(level) + ": special layout " + std::to_string(i) +
                          " missing in levels.json matching_Levels or MatchTypes.json types");
        return;
    }
    const int rule = static_cast<int>(row.type);
    if (rule < 0 || rule > 14) {
        out.push_back(RowName(level) + ": rule " + std::to_string(rule) + " is not a poured rule set");
        return;
    }
    if (row.kinds_Lv1 < 1 || row.groups_Lv1 < 1)
        out.push_back(RowName(level) + ": kinds and groups must be at least 1");
    if (row.timer_Lv1 < 1) out.push_back(RowName(level) + ": timer must be positive");
    if (row.groups_Lv1 > row.kinds_Lv1) {
        // The repeat phase draws only from GANG and KEZI groups already dealt.
        if (!DealsRepeatable(row.type)) {
            out.push_back(RowName(level) + ": " + RuleTypeName(row.type) +
                          " cannot repeat groups, so groups must not exceed kinds");
        } else if (std::pow(1.0 - RepeatableShare(row.type), row.kinds_Lv1) > 1e-4) {
            out.push_back(RowName(level) + ": with " + std::to_string(row.kinds_Lv1) +
                          " kinds the repeat phase may begin before any GANG or KEZI group was dealt");
        }
    }
}

}  // namespace

std::vector<std::string> Check(const std::vector<Level_Data>& levels,
                               const std::vector<Matching_Level>& layouts, const Matching_Data& points) {
    std::vector<std::string> out;
    if (static_cast<int>(levels.size()) < kAuthoredLevels)
        out.push_back("levels.json: " + std::to_string(levels.size()) +
                      " level rows, levels 1-19 are needed");
    for (size_t i = 0; i < levels.size() && i < kAuthoredLevels; ++i)
        CheckRow(static_cast<int>(i) + 1, levels[i], layouts, points, out);
    if (layouts.empty()) out.push_back("levels.json: no special layouts (matching_Levels is empty)");
    // Generated levels reach every layout index 0..N-1.
    for (size_t i = 0; i < layouts.size(); ++i)
        CheckLayout(static_cast<int>(i), "generated levels", layouts, points, out);
    return out;
}

}  // namespace LevelCatalogCheck
