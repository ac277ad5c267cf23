/*
 * Holds the tile type of every grid cell in a dictionary and finds lines of equal types in it.
 * Start creates the cells and must run first, because Init and SetParam only change cells that
 * exist. The line searches treat a cell outside the grid as an ordinary end, while SetParam and
 * GetParam log it as an error.
 */
#include "game/arcade/ArcadeCoord.h"

#include "engine/core/Log.h"

namespace {
void Missing(const ArcadeCell& coord) {
    eng::Log::Error("未找到坐标" + ArcadeCellText(coord) + "数据");
}
}  // namespace

void ArcadeCoord::Start() {
    for (int y = 0; y < kArcadeRows; ++y)
        for (int x = 0; x < kArcadeColumns; ++x) coordDict[ArcadeCell(x, y)] = ARCADETILE_TYPE::NONE;
}

void ArcadeCoord::Init() {
    for (auto& [cell, type] : coordDict) type = ARCADETILE_TYPE::NONE;
}

void ArcadeCoord::SetParam(const ArcadeCell& coord, ARCADETILE_TYPE type) {
    const auto it = coordDict.find(coord);
    if (it == coordDict.end()) {
        Missing(coord);
        return;
    }
    it->second = type;
}

ARCADETILE_TYPE ArcadeCoord::GetParam(const ArcadeCell& coord) const {
    const auto it = coordDict.find(coord);
    if (it == coordDict.end()) {
        Missing(coord);
        return ARCADETILE_TYPE::NONE;
    }
    return it->second;
}

ARCADETILE_TYPE ArcadeCoord::Probe(const ArcadeCell& coord) const {
    const auto it = coordDict.find(coord);
    return it == coordDict.end() ? ARCADETILE_TYPE::NONE : it->second;
}

// Looks only at the two cells to the left and the two at lower y, so it prevents lines of three
// when cells are filled in rising x and y.
bool ArcadeCoord::CanCreateType(const ArcadeCell& coord, ARCADETILE_TYPE type) const {
    const auto same = [&](float dx, float dy) { return Probe(coord + ArcadeCell(dx, dy)) == type ? 1 : 0; };
    const int horizontal = same(-2, 0) + same(-1, 0);
    const int vertical = same(0, -2) + same(0, -1);
    return horizontal < 2 && vertical < 2;
}

// Collects matching cells outward from `from`, which is itself left out, until the type differs or
// the grid ends. A zero step on a matching cell would never end.
void ArcadeCoord::Walk(ArcadeCell from, const ArcadeCell& step, ARCADETILE_TYPE type,
                       std::vector<ArcadeCell>& out) const {
    for (ArcadeCell c = from + step;; c += step) {
        const auto it = coordDict.find(c);
        if (it == coordDict.end() || it->second != type) return;
        out.push_back(c);
    }
}

std::vector<ArcadeCell> ArcadeCoord::CanExchange(const ArcadeCell& coord, ARCADETILE_TYPE type) const {
    // Empty cells never make a line, however many stand together.
    if (type == ARCADETILE_TYPE::NONE) return {};
    std::vector<ArcadeCell> horizontal, vertical;
    Walk(coord, {-1, 0}, type, horizontal);
    Walk(coord, {1, 0}, type, horizontal);
    Walk(coord, {0, -1}, type, vertical);
    Walk(coord, {0, 1}, type, vertical);
    // Two neighbours plus coord make three. With two matches to the left and one above, only the
    // left pair is returned; coord is never in the result.
    if (horizontal.size() >= 2) {
        if (vertical.size() >= 2) horizontal.insert(horizontal.end(), vertical.begin(), vertical.end());
        return horizontal;
    }
    if (vertical.size() >= 2) return vertical;
    return {};
}
