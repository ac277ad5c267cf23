#include "app/driver/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "app/driver/Inspect.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"

namespace {

std::vector<TILE_TYPE> Partners(TILE_TYPE t) {
    std::vector<TILE_TYPE> out;
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, t))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, t)) out.push_back(p);
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, t) || MeldRules::IsEligible(MATCH_TYPE::KEZI, t))
        out.push_back(t);
    return out;
}

// Remaining tiles as a count per type; a string key for the memo of states already known to fail.
using Counts = std::array<uint8_t, kTileTypeCount>;

// Whether the types left can all leave in melds. The search gives up (and answers yes) after `budget`
// steps, so a huge heap costs a bounded time.
class ClearSearch {
public:
    explicit ClearSearch(int budget) : budget_(budget) {}

    bool Clearable(Counts& c, int from = 0) {
        int t = from;
        while (t < kTileTypeCount && c[static_cast<size_t>(t)] == 0) ++t;
        if (t == kTileTypeCount) return true;
        if (--budget_ <= 0) return true;
        const std::string key(reinterpret_cast<const char*>(c.data()), c.size());
        if (failed_.count(key)) return false;
        const auto type = static_cast<TILE_TYPE>(t);
        const auto attempt = [&](std::initializer_list<int> tiles) {
            for (int x : tiles) {
                if (c[static_cast<size_t>(x)] == 0) {
                    for (int y : tiles) {
                        if (y == x) break;
                        ++c[static_cast<size_t>(y)];
                    }
                    return false;
                }
                --c[static_cast<size_t>(x)];
            }
            const bool ok = Clearable(c, t);
            for (int x : tiles) ++c[static_cast<size_t>(x)];
            return ok;
        };
        for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
            if (MeldRules::IsEligible(kind, type))
                for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, type))
                    if (attempt({t, static_cast<int>(p)})) return true;
        if (MeldRules::IsEligible(MATCH_TYPE::GANG, type) && attempt({t, t})) return true;
        if (MeldRules::IsEligible(MATCH_TYPE::KEZI, type) && attempt({t, t, t})) return true;
        failed_.insert(key);
        return false;
    }

private:
    int budget_;
    std::unordered_set<std::string> failed_;
};

// The tiles that would leave if this one landed in the bar now (the bar's own meld test), or nothing.
std::optional<std::vector<TileItem*>> BarMeld(const TileItem& tile) {
    const TileBar& bar = *TileBar::Instance;
    auto meld = MeldRules::FindMeld<TileItem>(
        tile.type, [&](TILE_TYPE t) { return bar.TileChi(t); }, [&](TILE_TYPE t) { return bar.TilePeng(t); },
        [&](TILE_TYPE t) { return bar.TileGang(t); }, [&](TILE_TYPE t) { return bar.TileKezi(t); });
    if (!meld) return std::nullopt;
    std::vector<TileItem*> tiles = meld->partners;
    tiles.push_back(const_cast<TileItem*>(&tile));
    return tiles;
}

}  // namespace

void AutoPlayer::DumpStuck() {
    std::string line = "bot stuck; bar:";
    for (const TileItem* t : TileBar::Instance->tiles) {
        line += ' ';
        line += TileTypeName(t->type);
    }
    line += "; heap:";
    for (const TileItem* t : TileMgr::Instance->tiles_All) {
        line += ' ';
        line += TileTypeName(t->type);
        if (Snapshot::Tappable(*t, session_.World())) line += '*';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<TileItem*> AutoPlayer::Reachable() {
    std::vector<TileItem*> out;
    for (TileItem* t : TileMgr::Instance->tiles_All)
        if (t->state == TILE_STATE::NORMAL && Snapshot::Tappable(*t, session_.World())) out.push_back(t);
    return out;
}

bool AutoPlayer::ClearableWithout(const std::vector<TileItem*>& gone) const {
    // Once the tiles left cannot all be cleared (a meld went wrong earlier), every choice is equal.
    if (!clearableNow_) return true;
    Counts c{};
    for (TILE_TYPE t : TileMgr::Instance->deal.temp_Tiles) {
        const int v = static_cast<int>(t);
        if (v >= 0 && v < kTileTypeCount) ++c[static_cast<size_t>(v)];
    }
    for (const TileItem* t : gone) {
        const int v = static_cast<int>(t->type);
        if (v < 0 || v >= kTileTypeCount || c[static_cast<size_t>(v)] == 0) return false;
        --c[static_cast<size_t>(v)];
    }
    ClearSearch search(20000);
    return search.Clearable(c);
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

int AutoPlayer::Score(const TileItem& t, const std::vector<TileItem*>& reach) const {
    const int len = static_cast<int>(t.length);
    if (len > FreeUnits()) return kNever;
    if (const auto meld = BarMeld(t)) return ClearableWithout(*meld) ? 1000 : kNever;
    const std::vector<TILE_TYPE> want = Partners(t.type);
    const auto wanted = [&](const TileItem* x) {
        return std::find(want.begin(), want.end(), x->type) != want.end();
    };
    int score = 0;
    // Partners the player can see: a meld can be finished from the heap right away. On a special
    // layout every face shows, the covered ones dimmed; they count as half seen.
    int visible = 0, covered = 0;
    for (const TileItem* x : reach)
        if (x != &t && wanted(x)) ++visible;
    if (GameMgr::Matching)
        for (const TileItem* x : TileMgr::Instance->tiles_All)
            if (x != &t && x->state == TILE_STATE::DISABLE && wanted(x)) ++covered;
    const bool keziOnly =
        !MeldRules::IsEligible(MATCH_TYPE::CHI, t.type) && !MeldRules::IsEligible(MATCH_TYPE::PENG, t.type);
    int inBar = 0;
    for (const TileItem* x : TileBar::Instance->tiles)
        if (x->type == t.type) ++inBar;
    if (visible > 0 && !keziOnly) {
        // Only a pairing that leaves the rest clearable counts.
        bool fine = false;
        for (TileItem* x : reach)
            if (x != &t && wanted(x) && ClearableWithout({const_cast<TileItem*>(&t), x})) fine = true;
        if (fine)
            score += 300;
        else
            visible = 0;
    } else if (visible + inBar >= 2) {
        score += 240;  // the third of a KEZI is in sight or in the bar
    } else if (visible > 0) {
        score += 40;
    }
    score += 15 * std::min(covered, 2);
    score += 80 * inBar * (FreeUnits() - len >= 3 ? 1 : 0);
    // Partners still somewhere in play (tile counting).
    int unseen = 0;
    for (TILE_TYPE x : TileMgr::Instance->deal.temp_Tiles)
        if (std::find(want.begin(), want.end(), x) != want.end()) ++unseen;
    if (std::find(want.begin(), want.end(), t.type) != want.end()) --unseen;  // itself
    if (unseen <= 0) return kNever;
    score += 10 * std::min(unseen, 3);
    // Taking a tile off the top of a layout frees the tiles it covers.
    for (const TileItem* x : TileMgr::Instance->tiles_All)
        for (const auto& b : x->blocked)
            if (b.Get() == &t) score += 25;
    // Keep room in the bar unless the tap is on the way to a meld.
    const int left = FreeUnits() - len;
    // A second copy waiting in the bar is only worth it while the bar has room for the third.
    const bool onTheWay = visible > 0 || (inBar > 0 && left >= 3);
    if (!onTheWay && TileBar::Instance->slots >= 3) score -= 60;
    if (left < 3 && !onTheWay) score -= 400;
    if (left < 1 && visible == 0) score -= 400;
    return score;
}

// Finishes what waits in the bar, or starts a meld whose every tile is in reach, so the bar only ever
// holds the tiles of one meld and no two melds get mixed up.
bool AutoPlayer::TapPlanned(const std::vector<TileItem*>& reach, Result& r) {
    if (!TileBar::Instance->tiles.empty()) {
        for (TileItem* t : reach) {
            const auto meld = BarMeld(*t);
            if (!meld || static_cast<int>(t->length) > FreeUnits() || !ClearableWithout(*meld)) continue;
            TapTile(*t);
            ++r.taps;
            return true;
        }
        return false;
    }
    for (TileItem* a : reach) {
        for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG, MATCH_TYPE::GANG, MATCH_TYPE::KEZI}) {
            if (!MeldRules::IsEligible(kind, a->type)) continue;
            const std::vector<TILE_TYPE> partners = TileMgr::Instance->GetMatchType(kind, a->type);
            std::vector<TileItem*> meld{a};
            const size_t size = kind == MATCH_TYPE::KEZI ? 3 : 2;
            for (TileItem* b : reach)
                if (b != a && meld.size() < size &&
                    std::find(partners.begin(), partners.end(), b->type) != partners.end())
                    meld.push_back(b);
            if (meld.size() < size) continue;
            int units = 0;
            for (const TileItem* t : meld) units += static_cast<int>(t->length);
            if (units > FreeUnits() || !ClearableWithout(meld)) continue;
            TapTile(*a);
            ++r.taps;
            return true;
        }
    }
    return false;
}

AutoPlayer::Outcome AutoPlayer::Turn(Result& r) {
    clearableNow_ = true;
    clearableNow_ = ClearableWithout({});
    const std::vector<TileItem*> reach = Reachable();
    if (TapPlanned(reach, r)) return Outcome::Tapped;
    TileItem* best = nullptr;
    int bestScore = kNever;
    for (TileItem* t : reach) {
        // A little noise between near-equal taps, so a redealt layout is not played the same way again.
        const int s = Score(*t, reach) + rng_.Range(0, 12);
        if (s > bestScore) {
            bestScore = s;
            best = t;
        }
    }
    if (std::getenv("MELDHEAP_BOT_DEBUG"))
        std::fprintf(stderr, "turn: %zu in reach, best %d, bar %d/%d, state %s, over ui %d\n", reach.size(),
                     bestScore, TileBar::Instance->slots, TileBar::Instance->Capacity(),
                     GameStateName(GameMgr::Instance->state).c_str(),
                     best ? static_cast<int>(eng::Canvas::IsPointerOverUI()) : -1);
    // A careful player guesses; a generous one spends a prop before risking a mixed-up bar.
    if (best && bestScore > 0 && !generous) {
        TapTile(*best);
        ++r.taps;
        return Outcome::Tapped;
    }
    // Stuck: the matching prop finishes what waits in the bar (and on a layout takes tiles from under
    // others); a redeal brings buried tiles of a poured heap up.
    GameMgr& g = *GameMgr::Instance;
    const bool matchFirst = !TileBar::Instance->tiles.empty() || GameMgr::Matching;
    const std::array<int, 2> order = matchFirst ? std::array<int, 2>{1, 2} : std::array<int, 2>{2, 1};
    // A matching prop that took nothing will not take more now (a stranded end game).
    const size_t left = TileMgr::Instance->tiles_All.size();
    const bool stranded = lastProp_ == 1 && left == tilesAtLastProp_;
    for (int prop : order) {
        const bool stock = DataMgr::PropCount(prop) > 0;
        if (!stock && !generous) continue;
        if ((prop == 1 && stranded) || r.props >= (generous ? kMaxPropsGenerous : kMaxPropsPerLevel))
            continue;
        tilesAtLastProp_ = left;
        lastProp_ = prop;
        ++r.props;
        if (Press("Prop_" + std::to_string(prop), 0.1)) return Outcome::UsedProp;
        g.state = GAME_STATE::PAUSED;  // no prop button on screen: the prop's effect directly
        g.Game_Prop(prop, !stock);     // without stock, a generous player watches the video for it
        return Outcome::UsedProp;
    }
    if (best && bestScore > kNever) {
        TapTile(*best);
        ++r.taps;
        return Outcome::Tapped;
    }
    return Outcome::Stuck;
}

bool AutoPlayer::Press(const std::string& name, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i <= frames; ++i) {
        eng::Vec2 p;
        std::string why;
        if (Inspect::ButtonPoint(session_.World(), name, p, why)) {
            eng::World& w = session_.World();
            const float h = static_cast<float>(w.GetService<eng::Screen>().Height());
            eng::Input& in = w.GetService<eng::Input>();
            in.FeedPointerDown({p.x, h - p.y});
            session_.Step();
            in.FeedPointerUp({p.x, h - p.y});
            session_.Step();
            return true;
        }
        if (i < frames) session_.Step();
    }
    return false;
}

bool AutoPlayer::WaitUntil(const std::function<bool()>& pred, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i <= frames; ++i) {
        if (pred()) return true;
        if (i < frames) session_.Step();
    }
    return false;
}

bool AutoPlayer::WaitForPlay(double seconds) {
    GameMgr& g = *GameMgr::Instance;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (g.state == GAME_STATE::RESULT || g.state == GAME_STATE::SELECTED) return false;
        if (Inspect::Holds(session_.World(), "popup", "RULE")) {
            Press("RuleClose", 2);  // the rules open at every start
            continue;
        }
        if (g.state == GAME_STATE::GAME && !TileMgr::Instance->Creating()) return true;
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

bool AutoPlayer::ReachMenu() {
    GameMgr& g = *GameMgr::Instance;
    if (g.state == GAME_STATE::MENU && !Inspect::Holds(session_.World(), "view", "") &&
        Inspect::CurrentView() == "MENU")
        return true;
    if (g.state == GAME_STATE::LOADING || g.state == GAME_STATE::MENU)
        return WaitUntil([&] { return g.state == GAME_STATE::MENU && Inspect::CurrentView() == "MENU"; }, 10);
    // Close whatever is open over a finished level and go home.
    if (!Press("Home", 3)) g.Game_Menu(false);
    return WaitUntil([&] { return g.state == GAME_STATE::MENU && Inspect::CurrentView() == "MENU"; }, 10);
}

void AutoPlayer::Revive(Result& r) {
    ++r.revives;
    GameMgr& g = *GameMgr::Instance;
    if (!Press("SelectReward", 1)) g.Game_Revive();  // no revive offer on screen: the video's effect directly
    // A revive after a full bar stays in SELECTED while the tiles are poured again.
    WaitUntil([&] { return g.state != GAME_STATE::SELECTED; }, 30);
}

AutoPlayer::Result AutoPlayer::Play(int level, bool challenge) {
    Result r;
    r.level = level;
    r.challenge = challenge;
    tilesAtLastProp_ = 0;
    lastProp_ = 0;
    GameMgr& g = *GameMgr::Instance;
    // A returning player who has finished the tutorial and unlocked the level.
    DataMgr::SetGameGuide_1(false);
    if (!ReachMenu()) return r;
    DataMgr::SetLevel_Unlocks(std::max(level, DataMgr::Level_Unlocks()));
    DataMgr::SetLevel(level);
    if (challenge) {
        if (!Press("ChallengeMode", 2) || !Press("ChallengeFree", 5)) return r;
    } else if (!Press("LevelMode", 2)) {
        return r;
    }
    const uint64_t start = session_.Frame();
    while (g.state != GAME_STATE::RESULT && session_.Frame() - start < 60ull * 60 * 30) {
        if (g.state == GAME_STATE::SELECTED) {
            if (!generous && r.revives >= maxRevives) {
                if (!Press("SelectCancle", 2)) g.Game_Result(false, false);
                WaitUntil([&] { return g.state == GAME_STATE::RESULT; }, 3);
                break;
            }
            Revive(r);
        }
        if (!WaitForPlay(30)) continue;
        if (!Settle()) continue;
        if (g.state != GAME_STATE::GAME) continue;
        if (Turn(r) == Outcome::Stuck) session_.Step(30);  // nothing in reach: let the heap settle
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
