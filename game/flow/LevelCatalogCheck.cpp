/*
 * Checks the level catalogue against content rules and brings out-of-range numbers back into
 * bounds. Check only reports, while Mend first changes the data in place and then runs Check on
 * the result, so its list holds both changes and remaining breaks. Poured rows are judged by rule,
 * kinds, groups and timer; special layouts by their size entry and point list, which must share
 * the same index.
 */
#include "game/flow/LevelCatalogCheck.h"

#include <algorithm>
#include <cmath>

namespace LevelCatalogCheck {

namespace {

// Only this many leading rows get the content check; Mend still holds the numbers of later rows.
constexpr int kAuthoredLevels = 19;

// Tells whether a rule includes a kind whose groups may be dealt again. CHI and PENG groups may
// not, so rules made only of those return false.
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
    // The kinds are read from the rule's name: one naming all four has two repeatable, giving 2/4
    // = 0.5.
    const std::string name = RuleTypeName(rule);
    int all = 0, repeatable = 0;
    for (const char* k : {"CHI", "PENG", "GANG", "KEZI"}) {
        if (name.find(k) == std::string::npos) continue;
        ++all;
        if (std::string(k) == "GANG" || std::string(k) == "KEZI") ++repeatable;
    }
    // The word MATCHING contains the letters CHI, so a search by name could count it as a CHI
    // rule; it gets a fixed share instead.
    if (rule == RULE_TYPE::MATCHING) return 1;
    return all ? static_cast<double>(repeatable) / all : 0;
}

std::string RowName(int level) {
    return "levels.json: level " + std::to_string(level);
}

void CheckLayout(int index, const std::string& who, const std::vector<Matching_Level>& layouts,
                 const Matching_Data& points, std::vector<std::string>& out) {
    // Both lists are checked before either is indexed, as they come from separate files and may
    // differ in length.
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
    // Each group takes three tiles and each tile one point, so 12 groups need 36 points. The max
    // keeps a negative count from turning into a huge unsigned number. Spare points are allowed.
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
    // A special row takes its size from the layout, so only its index is checked and its poured
    // numbers are ignored.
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
            // The estimate is the chance that no draw so far was repeatable. At a share of 0.5, 13
            // kinds give about 0.00012 and are reported; 14 give about 0.00006 and pass.
            out.push_back(RowName(level) + ": with " + std::to_string(row.kinds_Lv1) +
                          " kinds the repeat phase may begin before any GANG or KEZI group was dealt");
        }
    }
}

// Empty when the points can be laid out, else why not.
std::string Unplaceable(const std::vector<eng::Vec3>& pts) {
    // Checking the count first also bounds the pairwise loop below: 600 points make 179,700 pairs.
    if (pts.size() > static_cast<size_t>(kMaxPoints))
        return std::to_string(pts.size()) + " points, more than " + std::to_string(kMaxPoints);
    // This must come before the distance test, because a comparison with NaN is false and would
    // let such a point through.
    for (size_t i = 0; i < pts.size(); ++i) {
        const eng::Vec3& p = pts[i];
        for (const float c : {p.x, p.y, p.z})
            if (!std::isfinite(c) || std::fabs(c) > kMaxCoordinate)
                return "point " + std::to_string(i) + " lies off the table";
    }
    // Comparing squares avoids a square root: 0.25 becomes 0.0625. Points exactly 0.25 apart are
    // accepted.
    constexpr float kMin2 = kMinPointDistance * kMinPointDistance;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j) {
            const eng::Vec3 d = pts[i] - pts[j];
            if (d.x * d.x + d.y * d.y + d.z * d.z < kMin2)
                return "points " + std::to_string(i) + " and " + std::to_string(j) +
                       " lie on top of each other";
        }
    return {};
}

// The value held to lo..hi; a change is one line naming the entry.
void Hold(int& value, int lo, int hi, const std::string& what, std::vector<std::string>& out) {
    // Both ends are allowed, so with 1..200 a value of 200 passes silently while 250 becomes 200
    // and adds a line.
    if (value >= lo && value <= hi) return;
    const int held = std::clamp(value, lo, hi);
    out.push_back(what + ": " + std::to_string(value) + " is out of range " + std::to_string(lo) + ".." +
                  std::to_string(hi) + "; using " + std::to_string(held));
    value = held;
}

void MendRow(int level, Level_Data& row, std::vector<std::string>& out) {
    const std::string at = RowName(level) + " ";
    if (row.matching) return;
    Hold(row.kinds_Lv1, 1, kMaxKinds, at + "kinds_Lv1", out);
    Hold(row.groups_Lv1, 1, kMaxGroups, at + "groups_Lv1", out);
    Hold(row.timer_Lv1, 1, kMaxSeconds, at + "timer_Lv1", out);
    // Three tiles to a group make 3 * 200 = 600 the ceiling; it does not depend on this row's own
    // group count.
    Hold(row.inverses_Lv1, 0, 3 * kMaxGroups, at + "inverses_Lv1", out);
    const int rule = static_cast<int>(row.type);
    if (rule < 0 || rule > 14) {
        out.push_back(at + "rule " + std::to_string(rule) + " is not a poured rule set; using " +
                      RuleTypeName(RULE_TYPE::CHI_PENG_GANG_KEZI));
        // Replaced rather than clamped, since the nearest rule number would be an arbitrary
        // choice.
        row.type = RULE_TYPE::CHI_PENG_GANG_KEZI;
    }
}

}  // namespace

std::vector<std::string> Mend(std::vector<Level_Data>& levels, std::vector<Matching_Level>& layouts,
                              Matching_Data& points) {
    // Corrections come first and Check last, so Check judges the values that will really be used.
    std::vector<std::string> out;
    for (size_t i = 0; i < levels.size(); ++i) MendRow(static_cast<int>(i) + 1, levels[i], out);
    for (size_t i = 0; i < layouts.size(); ++i) {
        const std::string at = "levels.json: matching_Levels " + std::to_string(i) + " ";
        Hold(layouts[i].kinds, 1, kMaxKinds, at + "kinds", out);
        Hold(layouts[i].groups, 1, kMaxGroups, at + "groups", out);
    }
    for (size_t i = 0; i < points.types.size(); ++i) {
        std::vector<eng::Vec3>& pts = points.types[i].points;
        if (const std::string why = Unplaceable(pts); !why.empty()) {
            out.push_back("MatchTypes.json: layout " + std::to_string(i) + " cannot be laid out (" + why +
                          "); its levels are generated instead");
            // Emptying the list makes the layout fail the point count. If it has a size entry,
            // Check therefore adds a second line about 0 points.
            pts.clear();
        }
    }
    for (std::string& line : Check(levels, layouts, points)) out.push_back(std::move(line));
    return out;
}

std::vector<std::string> Check(const std::vector<Level_Data>& levels,
                               const std::vector<Matching_Level>& layouts, const Matching_Data& points) {
    std::vector<std::string> out;
    // Too few rows is reported once, and the rows that do exist are still checked.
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
