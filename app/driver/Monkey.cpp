/*
 * Plays the game with weighted random input for a set simulated time while checking its rules. Run
 * hooks Check into the session's afterFrame, still calling the hook it found there, then
 * alternates one event with a random number of frames. Fail collects breaches in broken_; the
 * first one ends the loop, and any makes Run return false. Half way the session restarts with
 * level 1 won, and after the loop the stored data is compared across another restart. Every random
 * choice draws from rng_, so adding or reordering draws changes what a given seed plays.
 */
#include "app/driver/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/input/Input.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"

namespace {

// Room in the bar is measured by tile length, not by the number of tiles: lengths 1, 1 and 3 make
// 5 units.
int Units(const std::vector<TileItem*>& tiles) {
    int n = 0;
    for (const TileItem* t : tiles) n += static_cast<int>(t->length);
    return n;
}

std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    // An int is kept as its decimal text, so entries of both kinds compare as plain strings.
    for (const eng::PrefEntry& e : eng::PrefStore::Current().Entries())
        out[e.key] = e.kind == eng::PrefKind::Int ? std::to_string(e.intValue) : e.textValue;
    return out;
}

std::string Xy(float x, float y) {
    return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
}

}  // namespace

void Monkey::Log(const std::string& event) const {
    std::printf("frame %llu: %s\n", static_cast<unsigned long long>(session_.Frame()), event.c_str());
}

void Monkey::Fail(const std::string& what) {
    const std::string line =
        "frame " + std::to_string(session_.Frame()) + " seed " + std::to_string(seed_) + ": " + what;
    // One breach can repeat on every frame until the loop in Run looks again, so printing stops
    // after 50 lines. The list still takes them all, and its being non-empty is what counts as
    // failure.
    if (broken_.size() < 50) std::printf("BROKEN %s\n", line.c_str());
    broken_.push_back(line);
}

void Monkey::Check() {
    const GameMgr* g = GameMgr::Instance;
    if (g) {
        const int s = static_cast<int>(g->state), m = static_cast<int>(g->mode);
        if (s < 0 || s > 8) Fail("state out of range: " + std::to_string(s));
        if (m < 0 || m > 2) Fail("mode out of range: " + std::to_string(m));
    }
    const TileBar* bar = TileBar::Instance;
    const TileMgr* tiles = TileMgr::Instance;
    // Everything below needs both a bar and a table; lacking either, the reward and arcade checks
    // are skipped for this frame as well.
    if (!bar || !tiles) return;
    // Resting and suspended tiles both take room, so slots has to equal the two sums together.
    const int units = Units(bar->tiles) + Units(bar->suspends);
    if (bar->slots != units)
        Fail("bar counts " + std::to_string(bar->slots) + " units, its tiles take " + std::to_string(units));
    if (bar->slots > bar->Capacity())
        Fail("bar holds " + std::to_string(bar->slots) + " units of " + std::to_string(bar->Capacity()));
    std::set<const TileItem*> all;
    for (const TileItem* t : tiles->tiles_All) {
        if (!all.insert(t).second) Fail("a tile is in play twice: " + TileTypeName(t->type));
        if (!t->GameObject().ActiveInHierarchy())
            Fail("a tile in play is switched off: " + TileTypeName(t->type));
    }
    // One set serves both lists, so a tile that is in tiles and in suspends at once is caught as
    // well as one listed twice in either.
    std::set<const TileItem*> placed;
    for (const auto* list : {&bar->tiles, &bar->suspends}) {
        for (const TileItem* t : *list) {
            if (!all.count(t)) Fail("a bar tile is not in play: " + TileTypeName(t->type));
            if (!placed.insert(t).second)
                Fail("a tile is in two places in the bar: " + TileTypeName(t->type));
        }
    }
    for (const TileItem* t : bar->tiles)
        if (t->state != TILE_STATE::SUSPEND && t->state != TILE_STATE::MOVEMENT)
            Fail("a resting bar tile is " + TileStateName(t->state));
    std::string why;
    if (!Probe::PopupsUnique(session_.World(), why)) Fail(why);
    CheckRewards();
    CheckArcade();
}

void Monkey::CheckRewards() {
    // Besides checking, this notes which dialogs have been open, for the summary Run prints at the
    // end.
    if (const PopupMgr* p = PopupMgr::Instance)
        for (const PopupView* v : p->enabledPopups) reached_.insert(GamePopupName(v->type));
    if (const RewardMgr* r = RewardMgr::Instance) {
        const RewardMgr::Kind kind = r->Showing();
        if (kind != RewardMgr::Kind::None)
            reached_.insert(std::string("dialog ") + RewardMgr::KindName(kind));
        if (r->IsShowing(RewardMgr::Kind::Prop) && TileMgr::Instance && !TileMgr::Instance->tile_PropItem)
            Fail("the gift tile's offer is open without a gift tile");
    }
    if (const BoxMgr* b = BoxMgr::Instance)
        if (b->data.levelCount < 0 || b->data.starCount < 0)
            Fail("a box counts below zero: " + std::to_string(b->data.levelCount) + "/" +
                 std::to_string(b->data.starCount));
    if (const DailyMgr* d = DailyMgr::Instance) {
        const auto& dates = d->data.dates;
        if (dates.size() > DailyMgr::kCycleDays)
            Fail(std::to_string(dates.size()) + " sign-in dates in a cycle");
        if (std::count(dates.begin(), dates.end(), d->todayDate) > 1) Fail("today is signed in twice");
    }
}

const std::string& Monkey::PickButton(const std::vector<std::string>& names) {
    double total = 0;
    for (const std::string& n : names) total += 1.0 / (1 + presses_[n]);
    double at = rng_.Range(0.0f, 1.0f) * total;
    for (const std::string& n : names) {
        at -= 1.0 / (1 + presses_[n]);
        if (at <= 0) return n;
    }
    // Reached only if rounding leaves a trace above zero after the last weight.
    return names.back();
}

void Monkey::Act() {
    eng::World& w = session_.World();
    eng::Input& in = w.GetService<eng::Input>();
    const float width = static_cast<float>(w.GetService<eng::Screen>().Width());
    const float height = static_cast<float>(w.GetService<eng::Screen>().Height());
    // In play most events are taps on tiles, so a level lasts long enough for what play brings (the
    // gift tile comes after half a minute, with a meld).
    const bool playing = GameMgr::CompareState(GAME_STATE::GAME);
    // The upper end is exclusive, as the tile index below also needs. Outside play, 45 rolls in
    // 100 try a button, 35 a tile, 12 a tap anywhere, 5 a drag and 3 Escape. In play the roll
    // starts at 40, leaving 5 in 60 for buttons and 35 in 60 for tiles. A branch with nothing to
    // act on falls through to the next.
    const int roll = rng_.Range(playing ? 40 : 0, 100);
    ++events_;
    if (roll < 45) {
        const std::vector<std::string> names = Probe::PressableButtons(w);
        if (!names.empty()) {
            const std::string& name = PickButton(names);
            eng::Vec2 p;
            std::string why;
            if (Probe::ButtonPoint(w, name, p, why)) {
                // Counted only when the tap is really sent, so a button that could not be reached
                // keeps its weight.
                ++presses_[name];
                Log("press " + name);
                session_.Tap(p.x, p.y);
                return;
            }
        }
    }
    // The arcade gets the first chance at a tile roll; it declines outside an arcade level, and
    // the puzzle's table is tried next.
    if (roll < 80 && ActArcade()) return;
    if (roll < 80 && TileMgr::Instance && !TileMgr::Instance->tiles_All.empty()) {
        const auto& all = TileMgr::Instance->tiles_All;
        const TileItem* t = all[static_cast<size_t>(rng_.Range(0, static_cast<int>(all.size())))];
        // Half the time a tile that finishes a meld in the bar, when one can be reached.
        if (playing && rng_.Range(0, 2) == 0)
            for (const TileItem* x : all)
                if (x->state == TILE_STATE::NORMAL && Probe::BarMeld(*x) && Snapshot::Tappable(*x, w)) {
                    t = x;
                    break;
                }
        const eng::Vec2 p = Snapshot::TileScreenPoint(w, *t);
        Log("tap_tile " + Xy(p.x, p.y));
        session_.Tap(p.x, p.y);
        return;
    }
    if (roll < 92) {
        const float x = rng_.Range(0.0f, width), y = rng_.Range(0.0f, height);
        Log("tap " + Xy(x, y));
        session_.Tap(x, y);
        return;
    }
    if (roll < 97) {
        const float x1 = rng_.Range(0.0f, width), y1 = rng_.Range(0.0f, height);
        const float x2 = rng_.Range(0.0f, width), y2 = rng_.Range(0.0f, height);
        Log("drag " + Xy(x1, y1) + " " + Xy(x2, y2));
        // Points are drawn and logged from the top-left, while the pointer feed counts y from the
        // bottom, hence height - y. Each move comes after a step, so the game sees the pointer
        // travel in fifths; the fifth move lands on the end point, and one more step passes before
        // the release there.
        in.FeedPointerDown({x1, height - y1});
        for (int i = 1; i <= 5; ++i) {
            session_.Step();
            in.FeedPointerMove({x1 + (x2 - x1) * static_cast<float>(i) / 5,
                                height - (y1 + (y2 - y1) * static_cast<float>(i) / 5)});
        }
        session_.Step();
        in.FeedPointerUp({x2, height - y2});
        return;
    }
    Log("key Escape");
    in.FeedKey(eng::Key::Escape);
}

bool Monkey::DataReadsBackAfterRestart() {
    // Taken before the restart, along with the counters, which are compared separately because
    // they are read through DataMgr rather than from the raw entries.
    const auto before = Stored();
    const int unlocked = DataMgr::Level_Unlocks(), props = DataMgr::Prop1_Count(),
              won = DataMgr::Completed_Count();
    session_.Restart();
    session_.Step(3);
    bool ok = true;
    const auto after = Stored();
    // Start-up may fill in keys that were absent; it must not change what was stored.
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end() || it->second != value) {
            Fail("stored " + key + " was " + value + ", after a restart " +
                 (it == after.end() ? "gone" : it->second));
            ok = false;
        }
    }
    if (DataMgr::Level_Unlocks() != unlocked || DataMgr::Prop1_Count() != props ||
        DataMgr::Completed_Count() != won) {
        Fail("counters read back differently after a restart");
        ok = false;
    }
    return ok;
}

bool Monkey::Run(double seconds) {
    // Whatever else watches the frames keeps watching.
    std::function<void()> watcher = session_.afterFrame;
    // The hook holds this, so it must not stay on the session after the monkey is gone; Run puts
    // the old one back before it returns.
    session_.afterFrame = [this, watcher] {
        Check();
        if (watcher) watcher();
    };
    // Sixty frames make a simulated second: 10 seconds give 600 frames, with the restart at the
    // first round from frame 300 on. The last round may run past the end, since frames are only
    // counted between rounds.
    const uint64_t frames = static_cast<uint64_t>(seconds * 60);
    const uint64_t start = session_.Frame();
    // Stop at the first frame that breaks something: what follows only repeats it. Half way, the game
    // is opened again by a player who has won level 1, so the second half reaches the arcade too.
    bool returning = false;
    while (session_.Frame() - start < frames && broken_.empty()) {
        if (!returning && session_.Frame() - start >= frames / 2) {
            returning = true;
            DataMgr::SetGameGuide_1(false);
            // The larger value is kept, so progress beyond level 2 is not taken back. Both
            // settings are written before the restart so that the new start finds them.
            DataMgr::SetLevel_Unlocks(std::max(2, DataMgr::Level_Unlocks()));
            Log("restart as a player who has won level 1");
            session_.Restart();
        }
        // Once returning, the way into the arcade goes first; a round that presses its button
        // sends no other event.
        if (!(returning && GoToArcade())) Act();
        session_.Step(1 + rng_.Range(0, 20));
    }
    session_.afterFrame = watcher;
    // Its result is not needed here: a mismatch goes through Fail into broken_, which decides what
    // Run returns.
    DataReadsBackAfterRestart();
    std::string reached;
    for (const std::string& r : reached_) reached += (reached.empty() ? "" : ", ") + r;
    std::printf("monkey: reached %s\n", reached.c_str());
    std::printf("monkey: %d events over %.0f simulated seconds, seed %llu, %s: %s\n", events_, seconds,
                static_cast<unsigned long long>(seed_),
                arcadeSeen_ ? "the arcade played" : "the arcade never reached",
                broken_.empty() ? "no broken invariant" : "BROKEN");
    return broken_.empty();
}
