/*
 * Drives a dealt level from the outside so scene tests can play it, fill its bar, or read back
 * what it reported and sounded. Tiles are picked by casting a ray from the screen point a tap
 * would use, so what is chosen depends on how the heap currently lies. PlayOut asks MeldFinder for
 * a meld, plays it and repeats, redealing when there is none. MeldFinder in turn accepts a meld
 * only if a memoized search over type counts shows that the remaining tiles can still all be
 * matched.
 */
#include "scene/GameSceneFixture.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/flow/GlobalMgr.h"

namespace {
// A missing key reads as "?", so an incomplete report shows up in the log instead of throwing. A
// value that is neither int nor string would throw from std::get.
std::string Value(const AnalyticData& d, const std::string& key) {
    const auto it = d.find(key);
    if (it == d.end()) return "?";
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
}
}  // namespace

void HookLog::Install() {
    // The listener captures this, so the log has to outlive any report still sent to it.
    GlobalMgr::Instance->reported.AddListener([this](AnalyticType type, const AnalyticData& d) {
        switch (type) {
            case AnalyticType::Video:
                reports.push_back("Video " + Value(d, "video_id") + " " + Value(d, "statu"));
                break;
            case AnalyticType::Click:
                reports.push_back("Click " + Value(d, "event_id"));
                break;
            case AnalyticType::Guide:
                reports.push_back("Guide " + Value(d, "guide_id"));
                break;
            case AnalyticType::Level:
                reports.push_back("Level");
                break;
        }
    });
}

// Returns the melds actually played, which is below maxMelds if the tiles run out, play leaves the
// GAME state or a redeal times out. Redeals are not counted.
int GameSceneFixture::PlayOut(int maxMelds) {
    MeldFinder finder(*this);
    int melds = 0;
    while (!Tiles().tiles_All.empty() && melds < maxMelds && Game().state == GAME_STATE::GAME) {
        std::vector<TileItem*> next = finder.Next();
        if (next.empty()) {
            if (!Redeal()) break;
            continue;
        }
        Play(next);
        ++melds;
    }
    return melds;
}

bool GameSceneFixture::Redeal() {
    Game().Game_Prop(2, true);
    if (!RunUntil([this] { return Game().state == GAME_STATE::GAME && !Tiles().Creating(); }, 20))
        return false;
    Settled();
    return true;
}

// Errs towards yes: an equal type counts as a meld without asking whether the type is eligible for
// one.
bool GameSceneFixture::MeldsWithAny(const TileItem& t, const std::vector<TileItem*>& others) {
    for (const TileItem* c : others) {
        if (c->type == t.type) return true;
        for (MATCH_TYPE k : {MATCH_TYPE::CHI, MATCH_TYPE::PENG}) {
            const auto p = Tiles().GetMatchType(k, t.type);
            if (std::find(p.begin(), p.end(), c->type) != p.end()) return true;
        }
    }
    return false;
}

// Picks tiles that meld with none chosen before, so that they pile up in the bar. With 5 units
// taken, a tile of length 2 is passed over because 7 exceeds 6.
bool GameSceneFixture::FillBar() {
    std::vector<TileItem*> chosen;
    int units = 0;
    for (int redeals = 0; units < 6 && redeals < 5;) {
        TileItem* t = Reachable([&](const TileItem& x) {
            return !MeldsWithAny(x, chosen) && units + static_cast<int>(x.length) <= 6;
        });
        if (!t) {
            ++redeals;
            if (!Redeal()) return false;
            continue;
        }
        chosen.push_back(t);
        TapTile(*t);
        RunSeconds(0.3);
        units += static_cast<int>(t->length);
    }
    return units == 6 && RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 1);
}

size_t GameSceneFixture::Played(eng::AudioEventKind kind, const std::string& clip) {
    const auto& backend =
        dynamic_cast<eng::NullAudioBackend&>(world->GetService<eng::AudioService>().Backend());
    size_t n = 0;
    for (const eng::AudioEvent& e : backend.Events())
        if (e.kind == kind && e.clip == clip) ++n;
    return n;
}

TileItem* GameSceneFixture::Reachable(const std::function<bool(const TileItem&)>& pred) {
    for (TileItem* t : Tiles().tiles_All) {
        if (t->state != TILE_STATE::NORMAL || (pred && !pred(*t))) continue;
        const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(ScreenOf(*t));
        eng::RaycastHit hit;
        // Only layer 8 is hit, and the nearest collider must belong to this very tile; one covered
        // at that point by another tile is skipped.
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
    // Different orders of removal lead to the same counts, so each set of counts is solved once.
    if (auto it = memo.find(c); it != memo.end()) return it->second;
    // The lowest type left must leave in some meld, so trying only melds that contain it loses no
    // solution.
    const int t = c.begin()->first;
    const auto type = static_cast<TILE_TYPE>(t);
    bool ok = false;
    const auto tryRemove = [&](std::vector<int> tiles) {
        Counts next = c;
        for (int x : tiles) {
            // Counting down one tile at a time makes {t, t} fail when a single t is left: the
            // first takes it to 0, the second stops here.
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
    // Both sizes are needed: five equal tiles eligible only for GANG and KEZI go 5, 3, 0, while
    // pairs alone would strand one.
    if (MeldRules::IsEligible(MATCH_TYPE::KEZI, type)) tryRemove({t, t, t});
    memo[c] = ok;
    return ok;
}

}  // namespace

bool MeldFinder::ClearableWithout(const std::vector<TileItem*>& meld) const {
    Counts c;
    for (TileItem* t : TileMgr::Instance->tiles_All) ++c[static_cast<int>(t->type)];
    // The meld's tiles must be in tiles_All, or a count drops below zero and the search fails.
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
            // Any three of the same type leave the same counts, so testing the first three is
            // enough.
            if (same.size() >= 3 && ClearableWithout({same[0], same[1], same[2]}))
                return {same[0], same[1], same[2]};
        }
    }
    // Empty means no reachable meld keeps the rest clearable, which PlayOut answers with a redeal.
    return {};
}
