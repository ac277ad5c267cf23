#include "scene/GameSceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

TileItem* GameSceneFixture::Reachable(const std::function<bool(const TileItem&)>& pred) {
    for (TileItem* t : Tiles().tiles_All) {
        if (t->state != TILE_STATE::NORMAL || (pred && !pred(*t))) continue;
        const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(ScreenOf(*t));
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(ray, 100, 1u << 8, hit) || !hit.collider) continue;
        if (hit.collider->GameObject().GetComponentInParent<TileItem>() == t) return t;
    }
    return nullptr;
}

#include <map>

#include "game/puzzle/MeldRules.h"

namespace {

using Counts = std::map<int, int>;

// Whether the remaining types can all leave in melds (any order of taps given enough reach).
bool Clearable(Counts& c, std::map<Counts, bool>& memo) {
    while (!c.empty() && c.begin()->second == 0) c.erase(c.begin());
    if (c.empty()) return true;
    if (auto it = memo.find(c); it != memo.end()) return it->second;
    const int t = c.begin()->first;
    const auto type = static_cast<TILE_TYPE>(t);
    bool ok = false;
    const auto tryRemove = [&](std::vector<int> tiles) {
        Counts next = c;
        for (int x : tiles) {
            if (next[x] <= 0) return;
            --next[x];
        }
        if (!ok && Clearable(next, memo)) ok = true;
    };
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, type))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, type))
                tryRemove({t, static_cast<int>(p)});
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, type)) tryRemove({t, t});
    if (MeldRules::IsEligible(MATCH_TYPE::KEZI, type)) tryRemove({t, t, t});
    memo[c] = ok;
    return ok;
}

}  // namespace

bool MeldFinder::ClearableWithout(const std::vector<TileItem*>& meld) const {
    Counts c;
    for (TileItem* t : TileMgr::Instance->tiles_All) ++c[static_cast<int>(t->type)];
    for (TileItem* t : meld) --c[static_cast<int>(t->type)];
    std::map<Counts, bool> memo;
    return Clearable(c, memo);
}

std::vector<TileItem*> MeldFinder::Next() {
    std::vector<TileItem*> reachable;
    for (TileItem* t : TileMgr::Instance->tiles_All) {
        if (t->state != TILE_STATE::NORMAL) continue;
        const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(f_.ScreenOf(*t));
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(ray, 100, 1u << 8, hit) && hit.collider &&
            hit.collider->GameObject().GetComponentInParent<TileItem>() == t)
            reachable.push_back(t);
    }
    for (TileItem* a : reachable) {
        for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG, MATCH_TYPE::GANG}) {
            if (!MeldRules::IsEligible(kind, a->type)) continue;
            const auto partners = TileMgr::Instance->GetMatchType(kind, a->type);
            for (TileItem* b : reachable)
                if (b != a && std::find(partners.begin(), partners.end(), b->type) != partners.end() &&
                    ClearableWithout({a, b}))
                    return {a, b};
        }
        if (MeldRules::IsEligible(MATCH_TYPE::KEZI, a->type)) {
            std::vector<TileItem*> same{a};
            for (TileItem* b : reachable)
                if (b != a && b->type == a->type) same.push_back(b);
            if (same.size() >= 3 && ClearableWithout({same[0], same[1], same[2]}))
                return {same[0], same[1], same[2]};
        }
    }
    return {};
}
