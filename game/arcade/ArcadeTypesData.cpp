/*
 * Turns the JSON text of a fixed arcade layout into a checked record, or into nothing. Load
 * fetches the text and hands it to Parse, which decodes it and runs Check. Check copies the kinds
 * into a flat grid and tests the size, the kinds, the ready-made lines and the guide's swap, in
 * that order, because each step relies on the ones before it.
 */
#include "game/arcade/ArcadeTypesData.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

MH_RECORD(Arcade_GuideData, name, types)

namespace ArcadeTypesData {

namespace {

using Grid = std::array<int, kArcadeCells>;

// The -1 for a cell outside the grid equals no kind, so runs stop at the edges by themselves.
// Without the column test, x = 10 in row 0 would read the first cell of row 1.
int At(const Grid& g, int x, int y) {
    return x >= 0 && x < kArcadeColumns && y >= 0 && y < kArcadeRows
               ? g[static_cast<size_t>(y * kArcadeColumns + x)]
               : -1;
}

// Whether (x, y) stands in three or more of one kind along a row or a column.
bool InLine(const Grid& g, int x, int y) {
    const int k = At(g, x, y);
    // Also keeps the loop below finite: with k = -1, the cells beyond the edge would go on
    // matching.
    if (!IsArcadeKind(k)) return false;
    const auto run = [&](int dx, int dy) {
        int n = 0;
        for (int i = 1; At(g, x + dx * i, y + dy * i) == k; ++i) ++n;
        return n;
    };
    // The cell itself is not counted, so two matches to its left and none to its right give 2, a
    // line of three.
    return run(-1, 0) + run(1, 0) >= 2 || run(0, -1) + run(0, 1) >= 2;
}

// Takes the grid by value, so each trial swap starts from the untouched layout. Only the neighbour
// is tested against the edges; (x, y) must already be inside.
bool SwapMakesLine(Grid g, int x, int y, int nx, int ny) {
    if (At(g, nx, ny) < 0) return false;
    std::swap(g[static_cast<size_t>(y * kArcadeColumns + x)],
              g[static_cast<size_t>(ny * kArcadeColumns + nx)]);
    return InLine(g, x, y) || InLine(g, nx, ny);
}

std::string CellName(const std::string& file, int i) {
    return file + ": types[" + std::to_string(i) + "] (column " + std::to_string(i % kArcadeColumns) +
           ", row " + std::to_string(i / kArcadeColumns) + ")";
}

}  // namespace

std::vector<std::string> Check(const Arcade_GuideData& data, const std::string& file) {
    std::vector<std::string> out;
    if (data.types.size() != static_cast<size_t>(kArcadeCells)) {
        out.push_back(file + ": types holds " + std::to_string(data.types.size()) + " kinds, the grid has " +
                      std::to_string(kArcadeCells));
        // The loop below reads exactly 80 entries, so a list of another size must not reach it.
        return out;
    }
    Grid g{};
    for (int i = 0; i < kArcadeCells; ++i) {
        const int k = static_cast<int>(data.types[static_cast<size_t>(i)]);
        if (!IsArcadeKind(k))
            out.push_back(CellName(file, i) + ": kind " + std::to_string(k) + " is not 0..3");
        g[static_cast<size_t>(i)] = k;
    }
    if (!out.empty()) return out;
    for (int i = 0; i < kArcadeCells; ++i)
        if (InLine(g, i % kArcadeColumns, i / kArcadeColumns))
            out.push_back(CellName(file, i) + ": three of a kind in a line before any swap");
    // The guide's tile is in the top row, so the swap upwards is refused and three neighbours
    // remain. A line at either end of the swap counts.
    const int gx = static_cast<int>(kGuideX), gy = static_cast<int>(kGuideY);
    bool guided = false;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        guided = guided || SwapMakesLine(g, gx, gy, gx + dx, gy + dy);
    if (!guided) out.push_back(file + ": no swap of the guide's tile (6, 0) makes a line");
    return out;
}

std::optional<Arcade_GuideData> Parse(std::string_view text, const std::string& file) {
    Arcade_GuideData data;
    if (!eng::Json::TryParse(text, file, data)) {
        eng::Log::Error(file + ": unreadable; the first arcade level is filled at random");
        return std::nullopt;
    }
    const std::vector<std::string> problems = Check(data, file);
    if (problems.empty()) return data;
    for (const std::string& p : problems) eng::Log::Error(p);
    eng::Log::Error(file + ": the layout breaks the rules above; the first arcade level is filled at random");
    return std::nullopt;
}

std::optional<Arcade_GuideData> Load(const std::string& name) {
    const std::string file = name + ".json";
    const std::optional<std::string> text = eng::Resources::LoadText(name);
    if (!text) {
        eng::Log::Error(file + ": missing; the first arcade level is filled at random");
        return std::nullopt;
    }
    return Parse(*text, file);
}

}  // namespace ArcadeTypesData
