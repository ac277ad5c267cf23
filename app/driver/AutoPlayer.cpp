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

#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"

namespace {

// The types that finish a two-tile meld with this one (CHI, PENG, GANG).
std::vector<TILE_TYPE> PairPartners(TILE_TYPE t) {
    std::vector<TILE_TYPE> out;
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, t))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, t)) out.push_back(p);
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, t)) out.push_back(t);
    return out;
}

// Every type that takes part in a meld with this one, a KEZI's own type included.
std::vector<TILE_TYPE> Partners(TILE_TYPE t) {
    std::vector<TILE_TYPE> out = PairPartners(t);
    if (MeldRules::IsEligible(MATCH_TYPE::KEZI, t) && std::find(out.begin(), out.end(), t) == out.end())
        out.push_back(t);
    return out;
}

// Remaining tiles as a count per type; a string key for the memo of states already known to fail.
using Counts = std::array<uint8_t, kTileTypeCount>;

// The melds one type can take part in, as the other types each needs (the type itself included).
std::vector<std::vector<int>> MeldsOf(int type) {
    const auto t = static_cast<TILE_TYPE>(type);
    std::vector<std::vector<int>> out;
    for (MATCH_TYPE kind : {MATCH_TYPE::CHI, MATCH_TYPE::PENG})
        if (MeldRules::IsEligible(kind, t))
            for (TILE_TYPE p : TileMgr::Instance->GetMatchType(kind, t))
                out.push_back({type, static_cast<int>(p)});
    if (MeldRules::IsEligible(MATCH_TYPE::GANG, t)) out.push_back({type, type});
    if (MeldRules::IsEligible(MATCH_TYPE::KEZI, t)) out.push_back({type, type, type});
    return out;
}

// Whether the types left can all leave in melds. Types that can never meld with each other are
// searched apart, each part with its own step budget; a part that runs out of steps counts as clearable,
// so a huge heap costs a bounded time.
class ClearSearch {
public:
    explicit ClearSearch(int budget) : budget_(budget) {}

    bool Clearable(const Counts& all) {
        for (const Counts& part : Parts(all)) {
            steps_ = budget_;
            failed_.clear();
            Counts c = part;
            if (!Search(c)) return false;
        }
        return true;
    }

private:
    std::vector<Counts> Parts(const Counts& all) {
        std::array<int, kTileTypeCount> root{};
        for (int i = 0; i < kTileTypeCount; ++i) root[static_cast<size_t>(i)] = i;
        const auto find = [&](int x) {
            while (root[static_cast<size_t>(x)] != x)
                x = root[static_cast<size_t>(x)] = root[static_cast<size_t>(root[static_cast<size_t>(x)])];
            return x;
        };
        for (int t = 0; t < kTileTypeCount; ++t) {
            if (all[static_cast<size_t>(t)] == 0) continue;
            for (const auto& meld : Melds(t))
                for (int x : meld)
                    if (all[static_cast<size_t>(x)] > 0) root[static_cast<size_t>(find(x))] = find(t);
        }
        std::map<int, Counts> parts;
        for (int t = 0; t < kTileTypeCount; ++t)
            if (all[static_cast<size_t>(t)] > 0) {
                auto [it, added] = parts.try_emplace(find(t));
                if (added) it->second.fill(0);
                it->second[static_cast<size_t>(t)] = all[static_cast<size_t>(t)];
            }
        std::vector<Counts> out;
        for (auto& [r, c] : parts) out.push_back(c);
        return out;
    }

    const std::vector<std::vector<int>>& Melds(int t) {
        auto& m = melds_[static_cast<size_t>(t)];
        if (!m) m = MeldsOf(t);
        return *m;
    }

    static bool Takes(const Counts& c, const std::vector<int>& meld) {
        std::array<int, 3> need{};
        for (size_t i = 0; i < meld.size(); ++i) {
            int n = 0;
            for (int y : meld) n += y == meld[i] ? 1 : 0;
            need[i] = n;
            if (c[static_cast<size_t>(meld[i])] < need[i]) return false;
        }
        return true;
    }

    bool Search(Counts& c) {
        // Branch on the type with the fewest melds still possible: a dead end shows soonest.
        int pick = -1;
        size_t fewest = SIZE_MAX;
        for (int t = 0; t < kTileTypeCount; ++t) {
            if (c[static_cast<size_t>(t)] == 0) continue;
            size_t options = 0;
            for (const auto& meld : Melds(t)) options += Takes(c, meld) ? 1 : 0;
            if (options == 0) return false;
            if (options < fewest) {
                fewest = options;
                pick = t;
            }
        }
        if (pick < 0) return true;
        if (--steps_ <= 0) return true;
        const std::string key(reinterpret_cast<const char*>(c.data()), c.size());
        if (failed_.count(key)) return false;
        for (const auto& meld : Melds(pick)) {
            if (!Takes(c, meld)) continue;
            for (int x : meld) --c[static_cast<size_t>(x)];
            const bool ok = Search(c);
            for (int x : meld) ++c[static_cast<size_t>(x)];
            if (ok) return true;
        }
        failed_.insert(key);
        return false;
    }

    int budget_;
    int steps_ = 0;
    std::unordered_set<std::string> failed_;
    std::array<std::optional<std::vector<std::vector<int>>>, kTileTypeCount> melds_;
};

int Stock() {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += DataMgr::PropCount(i);
    return n;
}

bool DialogShowing(RewardMgr::Kind kind) {
    return RewardMgr::Instance && RewardMgr::Instance->IsShowing(kind);
}

std::string PopupList() {
    std::string out;
    for (const std::string& p : Probe::OpenPopups()) out += (out.empty() ? "" : ",") + p;
    if (RewardMgr::Instance && RewardMgr::Instance->Showing() != RewardMgr::Kind::None)
        out += std::string(out.empty() ? "" : ",") + "reward dialog " +
               RewardMgr::KindName(RewardMgr::Instance->Showing());
    return out.empty() ? "none" : out;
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

bool AutoPlayer::Winnable() {
    clearableNow_ = true;
    clearableNow_ = ClearableWithout({});
    return clearableNow_;
}

int AutoPlayer::FreeUnits() const {
    const TileBar& bar = *TileBar::Instance;
    return bar.Capacity() - bar.slots;
}

void AutoPlayer::TapTile(const TileItem& tile) {
    const eng::Vec2 p = Snapshot::TileScreenPoint(session_.World(), tile);
    session_.Tap(p.x, p.y);
    session_.Step();
}

int AutoPlayer::Score(const TileItem& t, const std::vector<TileItem*>& reach) const {
    const int len = static_cast<int>(t.length);
    if (len > FreeUnits()) return kNever;
    if (const auto meld = Probe::BarMeld(t)) return ClearableWithout(*meld) ? 1000 : kNever;
    const std::vector<TILE_TYPE> want = Partners(t.type);
    const std::vector<TILE_TYPE> pairWant = PairPartners(t.type);
    const auto in = [](const std::vector<TILE_TYPE>& types, const TileItem* x) {
        return std::find(types.begin(), types.end(), x->type) != types.end();
    };
    const bool kezi = MeldRules::IsEligible(MATCH_TYPE::KEZI, t.type);
    int score = 0;
    // Partners the player can see: a meld can be finished from the heap right away. On a special
    // layout every face shows, the covered ones dimmed; they count as half seen.
    int visible = 0, same = 0, covered = 0;
    bool pairFine = false;  // a two-tile meld in reach that leaves the rest clearable
    for (TileItem* x : reach) {
        if (x == &t || !in(want, x)) continue;
        ++visible;
        if (x->type == t.type) ++same;
        if (!pairFine && in(pairWant, x)) pairFine = ClearableWithout({const_cast<TileItem*>(&t), x});
    }
    if (GameMgr::Matching)
        for (const TileItem* x : TileMgr::Instance->tiles_All)
            if (x != &t && x->state == TILE_STATE::DISABLE && in(want, x)) ++covered;
    int inBar = 0;
    for (const TileItem* x : TileBar::Instance->tiles)
        if (x->type == t.type) ++inBar;
    if (pairFine) {
        score += 300;
    } else if (kezi && same + inBar >= 2 && KeziFine(t, reach)) {
        score += 240;  // the third of a KEZI is in sight or in the bar
    } else if (visible > 0) {
        score += 40;
        visible = 0;  // seen, but no meld it could finish now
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

bool AutoPlayer::KeziFine(const TileItem& t, const std::vector<TileItem*>& reach) const {
    std::vector<TileItem*> meld{const_cast<TileItem*>(&t)};
    for (TileItem* x : TileBar::Instance->tiles)
        if (x->type == t.type && meld.size() < 3) meld.push_back(x);
    for (TileItem* x : reach)
        if (x != &t && x->type == t.type && meld.size() < 3) meld.push_back(x);
    return meld.size() == 3 && ClearableWithout(meld);
}

// Finishes what waits in the bar, or starts a meld whose every tile is in reach, so the bar only ever
// holds the tiles of one meld and no two melds get mixed up.
bool AutoPlayer::TapPlanned(const std::vector<TileItem*>& reach, Result& r) {
    if (!TileBar::Instance->tiles.empty()) {
        for (TileItem* t : reach) {
            const auto meld = Probe::BarMeld(*t);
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
            const MeldRules::Partners partners = TileMgr::Instance->GetMatchType(kind, a->type);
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
    if (std::getenv("MELDHEAP_BOT_DEBUG")) {
        std::string bar;
        for (const TileItem* t : TileBar::Instance->tiles) bar += TileTypeName(t->type) + " ";
        std::fprintf(stderr, "turn: %zu in reach, best %s %d, bar %d/%d [%s], state %s\n", reach.size(),
                     best ? TileTypeName(best->type).c_str() : "-", bestScore, TileBar::Instance->slots,
                     TileBar::Instance->Capacity(), bar.c_str(),
                     GameStateName(GameMgr::Instance->state).c_str());
    }
    // A tap that helps beats any prop; props are for when nothing in reach does. A player who can
    // always watch a video redeals rather than let a guess fill the bar.
    const bool fillsBar = best && FreeUnits() - static_cast<int>(best->length) < 2 && !Probe::BarMeld(*best);
    if (best && bestScore > 0 && !(generous && fillsBar)) {
        TapTile(*best);
        ++r.taps;
        return Outcome::Tapped;
    }
    // Stuck: the matching prop finishes what waits in the bar (and on a layout takes tiles from under
    // others); a redeal brings buried tiles of a poured heap up.
    // The matching prop picks its own partners and can leave tiles that no longer meld; a redeal never
    // does, so a player who can always watch a video for one redeals.
    const bool matchFirst = !generous && (!TileBar::Instance->tiles.empty() || GameMgr::Matching);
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
        // Without stock the button plays a video for the prop.
        if (Press("Prop_" + std::to_string(prop), 0.1)) return Outcome::UsedProp;
        std::fprintf(stderr, "bot: prop %d cannot be pressed\n", prop);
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
        if (Probe::ButtonPoint(session_.World(), name, p, why)) {
            session_.Tap(p.x, p.y);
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
        if (Probe::Holds(session_.World(), "popup", "RULE")) {
            Press("RuleClose", 2);  // the rules open at every start
            continue;
        }
        if (TakeGiftOffer()) continue;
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
    // Just opened, the game is still in its start-up scene.
    if (!WaitUntil([] { return GameMgr::Instance != nullptr; }, 10)) return false;
    GameMgr& g = *GameMgr::Instance;
    // At the menu with the curtain open: what greets the player there has opened by then.
    const auto atMenu = [&] {
        return g.state == GAME_STATE::MENU && Probe::CurrentView() == "MENU" &&
               !(g.transition && g.transition->Running());
    };
    // A level left in progress is laid out again once loading is over.
    WaitUntil([&] { return g.state != GAME_STATE::LOADING || atMenu(); }, 10);
    if ((g.state == GAME_STATE::GAME || g.state == GAME_STATE::PAUSED) && !LeaveLevel()) {
        std::fprintf(stderr, "bot: cannot leave the level in progress\n");
        return false;
    }
    if (g.state != GAME_STATE::LOADING && g.state != GAME_STATE::MENU && !LeaveResult()) {
        std::string can;
        for (const std::string& n : Probe::PressableButtons(session_.World())) can += " " + n;
        std::fprintf(stderr, "bot: no home button; can press:%s\n", can.c_str());
        return false;
    }
    if (!WaitUntil(atMenu, 10)) return false;
    ClaimMenuRewards();
    CloseMenuPopups();
    return true;
}

bool AutoPlayer::Claim(const char* button, const char* source) {
    const int before = Stock();
    if (!Press(button, 0)) return false;
    // What was given shows in the plain dialog once the popup that offered it has closed (the result's
    // box dialog shows it before).
    WaitUntil([] { return DialogShowing(RewardMgr::Kind::Other); }, 1.5);
    if (Stock() > before) gained_[source] += Stock() - before;
    return true;
}

bool AutoPlayer::TakeGiftOffer() {
    if (!DialogShowing(RewardMgr::Kind::Prop)) return false;
    // The gift is a free use of the matching prop, which picks its own partners and can leave tiles
    // that no longer meld: a player who can always watch a video for a redeal declines it (the tile
    // drops into the heap and stays there).
    const bool take = !generous;
    // The offer's buttons come once its light has grown.
    if (!Press(take ? "PropReward" : "PropCancel", 1)) return false;
    if (take) gained_["gift tile"] += 1;
    WaitUntil([] { return !DialogShowing(RewardMgr::Kind::Prop); }, 1);
    return true;
}

bool AutoPlayer::LeaveLevel() {
    // A level left in progress comes back paused under its prompt: go on with it, then home from the
    // settings popup, as a player who wants the menu would.
    Press("ResumeGame", 1);
    return Press("Setting", 2) && Press("Home", 2) &&
           WaitUntil([] { return GameMgr::Instance->state == GAME_STATE::MENU; }, 5);
}

bool AutoPlayer::LeaveResult() {
    // The pages after a level: the ranking, then the result with its box on some levels (taken), the
    // prop wheel (one video), gift 2 (taken), then home. The arcade mode's invitation is declined.
    bool wheel = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (Claim("BoxReward", "result box") || Claim("Gift2Reward", "gift 2") || Press("OtherReward", 0) ||
            Press("RankContinue", 0) || Press("ArcadeCancle", 0)) {
            session_.Step();
            continue;
        }
        if (!wheel && Claim("MultiplierReward", "wheel")) {
            wheel = true;
            continue;
        }
        if (Press("Home", 0)) return true;
        session_.Step();
    }
    return false;
}

void AutoPlayer::ClaimMenuRewards() {
    // The greeting popups open as the curtain lifts; their buttons once they have grown.
    for (int round = 0; round < 40; ++round) {
        WaitUntil([] { return false; }, 0.5);
        const BoxMgr* boxes = BoxMgr::Instance;
        const bool full = boxes && (boxes->levelCompleted || boxes->starCompleted);
        if (Press("OtherReward", 0) || Claim("FirstReward", "first gift") || Claim("Gift1Reward", "gift 1") ||
            Claim("DailyDouble", "daily") || Claim("BoxReward", "menu boxes") || Claim("Gift", "timed gift"))
            continue;
        if (DialogShowing(RewardMgr::Kind::Other)) continue;  // its button is still on its way
        if (full && Probe::OpenPopups().empty()) {
            Press(boxes->levelCompleted ? "LevelBox" : "StarBox", 0);
            continue;
        }
        return;
    }
}

void AutoPlayer::CloseMenuPopups() {
    // Offers that open over the menu (a gift after a loss, a daily reward...) are declined.
    static const char* const kCloses[] = {"OtherReward",  "FirstClose",  "Gift1Close",   "Gift2Close",
                                          "GiftClose",    "DailyClose",  "BoxClose",     "VitalityClose",
                                          "InstallClose", "ShopClose",   "MissionClose", "CommonUseClose",
                                          "RankingClose", "SettingClose"};
    for (int round = 0; round < 8 && !Probe::OpenPopups().empty(); ++round) {
        WaitUntil([] { return false; }, 0.6);  // let the popup finish opening
        bool pressed = false;
        for (const char* name : kCloses)
            if (!pressed && Press(name, 0)) pressed = true;
        if (!pressed) return;
        WaitUntil([] { return false; }, 0.6);
    }
}

bool AutoPlayer::Revive(Result& r) {
    ++r.revives;
    GameMgr& g = *GameMgr::Instance;
    if (!Press("SelectReward", 1)) return false;
    // A revive after a full bar stays in SELECTED while the tiles are poured again.
    return WaitUntil([&] { return g.state != GAME_STATE::SELECTED; }, 30);
}

bool AutoPlayer::StartLevel() {
    if (!Press("LevelMode", 2)) return false;
    if (!Probe::Holds(session_.World(), "popup", "VITALITY")) return true;
    return RefillVitality() && Press("LevelMode", 2) && !Probe::Holds(session_.World(), "popup", "VITALITY");
}

bool AutoPlayer::RefillVitality() {
    const auto offerClosed = [this] { return Probe::Holds(session_.World(), "nopopup", "VITALITY"); };
    WaitUntil([] { return false; }, 0.6);  // let the offer finish opening
    if (generous) {
        // The refill video, as for a prop.
        std::fprintf(stderr, "bot: out of vitality; watching the refill video\n");
        return Press("VitalityReward", 2) && WaitUntil(offerClosed, 5) && VitalityMgr::Vitality() > 0;
    }
    // A careful player puts the phone down until the menu's countdown has run out.
    const VitalityMgr* v = VitalityMgr::Instance;
    int minutes = v ? v->minutes : 15;
    int mm = 0, ss = 0;
    if (v && v->textVitalityTime &&
        std::sscanf(v->textVitalityTime->GetText().c_str(), "%d:%d", &mm, &ss) == 2)
        minutes = mm + 1;
    std::fprintf(stderr, "bot: out of vitality; waiting %d minutes\n", minutes);
    if (!Command("clock " + std::to_string(minutes))) return false;
    if (!WaitUntil([] { return VitalityMgr::Vitality() > 0; }, 3)) return false;
    return Press("VitalityClose", 2) && WaitUntil(offerClosed, 2);
}

bool AutoPlayer::Command(const std::string& line) {
    bool quit = false;
    const auto answer = driver_.Execute(line, quit);
    if (answer.value("ok", false)) return true;
    std::fprintf(stderr, "bot: '%s' failed: %s\n", line.c_str(), answer.value("error", "").c_str());
    return false;
}

bool AutoPlayer::SetUp(int level) {
    // A returning player who has finished the tutorial and unlocked the level; the game reads that
    // from the store when it is opened again.
    if (!DataMgr::GameGuide_1() && DataMgr::Level_Unlocks() == level) return true;
    const std::string l = std::to_string(level);
    return Command("pref GameGuide int 1") && Command("pref LevelUnlocks int " + l) &&
           Command("pref Level int " + l) && Command("restart");
}

AutoPlayer::Result AutoPlayer::Play(int level, bool challenge) {
    Result r;
    r.level = level;
    r.challenge = challenge;
    tilesAtLastProp_ = 0;
    lastProp_ = 0;
    // The challenge opens once level 2 is won.
    const int unlocks = challenge ? std::max(3, DataMgr::Level_Unlocks()) : level;
    const bool ready = SetUp(unlocks) && ReachMenu();
    GameMgr& g = *GameMgr::Instance;  // after SetUp: a restart builds a new game
    if (!ready) {
        std::fprintf(stderr, "bot: cannot reach the menu (state %s, view %s, popups %s)\n",
                     GameStateName(g.state).c_str(), Probe::CurrentView().c_str(), PopupList().c_str());
        return r;
    }
    if (challenge) {
        if (!Press("ChallengeMode", 2) || !Press("ChallengeFree", 5)) {
            std::string can;
            for (const std::string& n : Probe::PressableButtons(session_.World())) can += " " + n;
            std::fprintf(stderr, "bot: no way into the challenge; can press:%s\n", can.c_str());
            return r;
        }
    } else if (!StartLevel()) {
        std::fprintf(stderr, "bot: no level button (state %s, view %s, popups %s)\n",
                     GameStateName(g.state).c_str(), Probe::CurrentView().c_str(), PopupList().c_str());
        return r;
    }
    const uint64_t start = session_.Frame();
    while (g.state != GAME_STATE::RESULT && session_.Frame() - start < 60ull * 60 * 30) {
        if (g.state == GAME_STATE::SELECTED) {
            // Once the tiles left cannot all meld, no revive or prop can win the level.
            if ((!generous && r.revives >= maxRevives) || !Winnable()) {
                if (Press("SelectCancle", 2)) WaitUntil([&] { return g.state == GAME_STATE::RESULT; }, 3);
                break;
            }
            if (!Revive(r)) {
                std::fprintf(stderr, "bot: no revive offer to press\n");
                break;
            }
        }
        if (!WaitForPlay(30)) continue;
        if (!Settle()) continue;
        if (g.state != GAME_STATE::GAME) continue;
        if (!Winnable()) {
            session_.Step(60);  // a lost cause: let the countdown run out
            continue;
        }
        if (Turn(r) == Outcome::Stuck) session_.Step(30);  // nothing in reach: let the heap settle
    }
    r.won = g.state == GAME_STATE::RESULT && TileMgr::Instance->tiles_All.empty();
    if (!r.won)
        std::fprintf(stderr, "bot: level %d ends in state %s, view %s, popups %s, %zu tiles left\n", level,
                     GameStateName(g.state).c_str(), Probe::CurrentView().c_str(), PopupList().c_str(),
                     TileMgr::Instance->tiles_All.size());
    r.seconds = g.levelTimer;
    return r;
}

std::string AutoPlayer::GainSummary() const {
    std::string out;
    for (const auto& [source, n] : gained_)
        out += (out.empty() ? "" : ", ") + source + " " + std::to_string(n);
    return out.empty() ? "none" : out;
}

std::string AutoPlayer::Describe(const Result& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d: %s in %.1f s, %d taps, %d props, %d revives",
                  r.challenge ? "challenge" : "level", r.level, r.won ? "won" : "lost", r.seconds, r.taps,
                  r.props, r.revives);
    return line;
}
