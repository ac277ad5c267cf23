#include "app/driver/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"

namespace {

using Counts = std::map<int, int>;

std::vector<TILE_TYPE> Partners(TILE_TYPE t) {
    std::vector<TILE_TYPE> out;
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, t))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, t)) out.push_back(p);
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, t) || MeldRules::IsEligible(MATCH_TYPE::KEZI, t))
        out.push_back(t);
    return out;
}

bool Clearable(Counts c, std::map<Counts, bool>& memo) {
    for (auto it = c.begin(); it != c.end();) it = it->second <= 0 ? c.erase(it) : std::next(it);
    if (c.empty()) return true;
    if (auto it = memo.find(c); it != memo.end()) return it->second;
    const int t = c.begin()->first;
    const auto type = static_cast<TILE_TYPE>(t);
    bool ok = false;
    const auto attempt = [&](std::initializer_list<int> tiles) {
        if (ok) return;
        Counts next = c;
        for (int x : tiles)
            if (--next[x] < 0) return;
        ok = Clearable(next, memo);
    };
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, type))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, type)) attempt({t, static_cast<int>(p)});
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, type)) attempt({t, t});
    if (MeldRules::IsEligible(MATCH_TYPE::KEZI, type)) attempt({t, t, t});
    memo[c] = ok;
    return ok;
}

// Whether the tile melds with what rests in the bar right now.
bool MeldsWithBar(const TileItem& tile) {
    const TileBar& bar = *TileBar::Instance;
    return bar.TileChi(tile.type) || bar.TilePeng(tile.type) || bar.TileGang(tile.type) ||
           !bar.TileKezi(tile.type).empty();
}

}  // namespace

std::vector<TileItem*> AutoPlayer::Reachable() {
    std::vector<TileItem*> out;
    for (TileItem* t : TileMgr::Instance->tiles_All)
        if (t->state == TILE_STATE::NORMAL && Snapshot::Tappable(*t, session_.World())) out.push_back(t);
    return out;
}

bool AutoPlayer::ClearableWithout(const std::vector<TileItem*>& gone) const {
    Counts c;
    for (TILE_TYPE t : TileMgr::Instance->deal.temp_Tiles) ++c[static_cast<int>(t)];
    for (const TileItem* t : gone) --c[static_cast<int>(t->type)];
    // Large heaps: the search is only a guide; give up on it rather than stall.
    if (TileMgr::Instance->deal.temp_Tiles.size() > 90) return true;
    std::map<Counts, bool> memo;
    return Clearable(c, memo);
}

int AutoPlayer::FreeUnits() const {
    const TileBar& bar = *TileBar::Instance;
    return bar.Capacity() - bar.slots;
}

void AutoPlayer::TapTile(const TileItem& tile) {
    eng::World& w = session_.World();
    const eng::Vec2 p = Snapshot::TileScreenPoint(w, tile);
    const float h = static_cast<float>(w.GetService<eng::Screen>().Height());
    eng::Input& in = w.GetService<eng::Input>();
    in.FeedPointerDown({p.x, h - p.y});
    session_.Step();
    in.FeedPointerUp({p.x, h - p.y});
    session_.Step();
}

AutoPlayer::Outcome AutoPlayer::Turn(Result& r) {
    const std::vector<TileItem*> reach = Reachable();
    const TileBar& bar = *TileBar::Instance;
    std::vector<TileItem*> inBar = bar.tiles;
    // 1. A tile that completes a meld in the bar.
    for (TileItem* t : reach) {
        if (static_cast<int>(t->length) > FreeUnits() || !MeldsWithBar(*t)) continue;
        TapTile(*t);
        ++r.taps;
        return Outcome::Tapped;
    }
    // 2. A meld entirely in reach that fits the bar and leaves the rest clearable.
    for (TileItem* a : reach) {
        for (TILE_TYPE p : Partners(a->type)) {
            std::vector<TileItem*> meld{a};
            for (TileItem* b : reach)
                if (b != a && b->type == p && meld.size() < 3) meld.push_back(b);
            const bool kezi = MeldRules::IsEligible(MATCH_TYPE::KEZI, a->type) && p == a->type &&
                              !MeldRules::IsEligible(MATCH_TYPE::GANG, a->type);
            if (meld.size() < (kezi ? 3u : 2u)) continue;
            if (!kezi) meld.resize(2);
            int units = 0;
            for (TileItem* t : meld) units += static_cast<int>(t->length);
            if (units > FreeUnits() || !ClearableWithout(meld)) continue;
            TapTile(*a);
            ++r.taps;
            return Outcome::Tapped;
        }
    }
    // 3. A tile whose partner is still somewhere in play, keeping two units free.
    for (TileItem* t : reach) {
        if (FreeUnits() - static_cast<int>(t->length) < 2) continue;
        const std::vector<TILE_TYPE> want = Partners(t->type);
        const auto& left = TileMgr::Instance->deal.temp_Tiles;
        int copies = 0;
        for (TILE_TYPE x : left)
            if (std::find(want.begin(), want.end(), x) != want.end()) ++copies;
        if (copies - (std::find(want.begin(), want.end(), t->type) != want.end() ? 1 : 0) <= 0) continue;
        TapTile(*t);
        ++r.taps;
        return Outcome::Tapped;
    }
    // 4. Stuck: the matching prop, else a redeal.
    GameMgr& g = *GameMgr::Instance;
    for (int prop : {1, 2}) {
        if (DataMgr::PropCount(prop) <= 0) continue;
        g.state = GAME_STATE::PAUSED;
        g.Game_Prop(prop, false);
        ++r.props;
        return Outcome::UsedProp;
    }
    return Outcome::Stuck;
}

bool AutoPlayer::WaitForPlay(double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        GameMgr& g = *GameMgr::Instance;
        if (g.state == GAME_STATE::PAUSED && !TileMgr::Instance->Creating())
            g.state = GAME_STATE::GAME;  // the rules, closed
        if (g.state == GAME_STATE::GAME && !TileMgr::Instance->Creating()) return true;
        if (g.state == GAME_STATE::RESULT) return false;
        session_.Step();
    }
    return false;
}

bool AutoPlayer::Settle() {
    // Let flights land and melds leave, then think.
    const int think = static_cast<int>(std::lround(thinkSeconds * 60));
    for (int i = 0; i < 60 * 5; ++i) {
        if (TileBar::Instance->suspends.empty() && i >= think) return true;
        session_.Step();
    }
    return TileBar::Instance->suspends.empty();
}

AutoPlayer::Result AutoPlayer::Play(int level, bool challenge) {
    Result r;
    r.level = level;
    r.challenge = challenge;
    GameMgr& g = *GameMgr::Instance;
    if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
    if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
    GuideMgr::Guiding = false;
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(std::max(level, DataMgr::Level_Unlocks()));
    DataMgr::SetLevel(level);
    g.mode = challenge ? GAME_MODE::CHALLENGE : GAME_MODE::LEVEL;
    g.Game_Ready(true, false, false);
    const uint64_t start = session_.Frame();
    int stuckTurns = 0;
    while (g.state != GAME_STATE::RESULT && session_.Frame() - start < 60ull * 60 * 30) {
        if (g.state == GAME_STATE::SELECTED) {
            if (r.revives >= maxRevives) {
                g.Game_Result(false, false);
                break;
            }
            ++r.revives;
            g.Game_Revive();
        }
        if (!WaitForPlay(30)) continue;
        if (!Settle()) continue;
        if (g.state != GAME_STATE::GAME) continue;
        switch (Turn(r)) {
            case Outcome::Tapped:
            case Outcome::UsedProp:
                stuckTurns = 0;
                break;
            case Outcome::Stuck:
                // Nothing sensible in reach: tap any reachable tile rather than wait for the clock.
                if (++stuckTurns > 3) {
                    const std::vector<TileItem*> reach = Reachable();
                    if (!reach.empty() && FreeUnits() >= static_cast<int>(reach.front()->length)) {
                        TapTile(*reach.front());
                        ++r.taps;
                    } else {
                        session_.Step(30);
                    }
                } else {
                    session_.Step(30);
                }
                break;
        }
    }
    r.won = g.state == GAME_STATE::RESULT && TileMgr::Instance->tiles_All.empty();
    r.seconds = g.levelTimer;
    return r;
}

std::string AutoPlayer::Describe(const Result& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d: %s in %.1f s, %d taps, %d props, %d revives",
                  r.challenge ? "challenge" : "level", r.level, r.won ? "won" : "lost", r.seconds, r.taps,
                  r.props, r.revives);
    return line;
}
