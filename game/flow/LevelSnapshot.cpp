/*
 * Turns a level in progress into JSON text and back, and decides whether a stored one can be
 * played on. Read comes first: it parses the text, sorts it by version and fills the record.
 * Settle then works on that record in place, pulling stray numbers into range and refusing
 * contradictions that no clamping can mend. Because it changes the record as it goes, one that it
 * refuses may already be partly altered and should be dropped. Settle does not look at the
 * version, so it relies on Read having returned Ok.
 */
#include "game/flow/LevelSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/DateTime.h"
#include "game/puzzle/MeldRules.h"

namespace LevelSnapshot {

namespace {

constexpr float kMostSeconds = 100000;  // longer than any level runs
constexpr float kFieldReach = 200;      // far beyond the table and the bar on every side
constexpr int kMostUnits = 8;           // six slots and the two a level can unlock

float ClampSeconds(float value, float lo, float hi, const char* what) {
    const float held = std::clamp(value, lo, hi);
    if (held != value)
        eng::Log::Error(std::string("resumed level: ") + what + " " + std::to_string(value) +
                        " is out of range " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                        std::to_string(held));
    return held;
}

int Clamp(int value, int lo, int hi, const char* what) {
    return eng::ClampLoaded(value, lo, hi, std::string("resumed level: ") + what);
}

// An enum filled from stored text may hold a number that no enumerator has, so the test is made on
// the plain int.
bool PlayableTile(TILE_TYPE t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v < kTileTypeCount;
}

// Takes DISABLE as the highest state. A state added after it would be refused here until this
// bound moves.
bool KnownState(TILE_STATE s) {
    const int v = static_cast<int>(s);
    return v >= 0 && v <= static_cast<int>(TILE_STATE::DISABLE);
}

// Repairs a pose instead of refusing it, since a tile slightly out of place can still be played.
// `index` serves only the log lines.
void SettlePose(Snapshot_Tile& t, size_t index) {
    const glm::vec3 held = glm::clamp(t.position, glm::vec3(-kFieldReach), glm::vec3(kFieldReach));
    if (held != t.position) {
        eng::Log::Error("resumed level: tile " + std::to_string(index) + " lay outside the field; moved in");
        t.position = held;
    }
    const float n = std::sqrt(t.qw * t.qw + t.qx * t.qx + t.qy * t.qy + t.qz * t.qz);
    // Written as a negation so that a NaN length, which fails every comparison, also counts as no
    // orientation. A length near zero is caught too, before it could be divided by.
    if (!(n > 1e-3f) || !std::isfinite(n)) {
        eng::Log::Error("resumed level: tile " + std::to_string(index) + " had no orientation; laid flat");
        t.qw = 1;
        t.qx = t.qy = t.qz = 0;
        return;
    }
    // Scales the quaternion back to unit length: (2, 0, 0, 0) has length 2 and becomes (1, 0, 0,
    // 0). Rounding noise up to 1e-5 is left alone, so a sound pose keeps its stored values.
    if (std::abs(n - 1) > 1e-5f) {
        t.qw /= n;
        t.qx /= n;
        t.qy /= n;
        t.qz /= n;
    }
    t.matchPos = glm::clamp(t.matchPos, glm::vec3(-kFieldReach), glm::vec3(kFieldReach));
}

// MATCHING is taken as the last rule, so a rule added behind it needs this bound moved.
bool KnownRule(RULE_TYPE r) {
    const int v = static_cast<int>(r);
    return v >= 0 && v <= static_cast<int>(RULE_TYPE::MATCHING);
}

bool PlayState(GAME_STATE s) {
    return s == GAME_STATE::GAME || s == GAME_STATE::PAUSED || s == GAME_STATE::SELECTED ||
           s == GAME_STATE::READY;
}

// Indexes into the tiles, each once, each tile in the given state; their units.
bool SettleIndexes(const Level_Snapshot& s, const std::vector<int>& list, TILE_STATE wanted, const char* what,
                   std::set<int>& seen, int& units, std::string& why) {
    for (int i : list) {
        // The range is tested before the insert, so only real indexes enter `seen`. The caller
        // passes the same set for the bar and the flight: tile 4 listed in both passes the first
        // call and fails the second.
        if (i < 0 || static_cast<size_t>(i) >= s.tiles.size() || !seen.insert(i).second) {
            why = std::string(what) + " names tile " + std::to_string(i) + " twice or outside the field";
            return false;
        }
        if (s.tiles[static_cast<size_t>(i)].state != wanted) {
            why = std::string(what) + " holds tile " + std::to_string(i) + " in state " +
                  std::to_string(static_cast<int>(s.tiles[static_cast<size_t>(i)].state));
            return false;
        }
        // Tiles that MeldRules counts as single take one unit and the others two, so four singles
        // and one other tile add up to 6. The sum runs on across both lists.
        units += MeldRules::IsSingle(s.tiles[static_cast<size_t>(i)].type) ? 1 : 2;
    }
    return true;
}

}  // namespace

std::string Write(const Level_Snapshot& s) {
    return eng::Json::Dump(s);
}

Verdict Read(std::string_view text, Level_Snapshot& out, std::string& why) {
    // Clears what the caller passed in, so a refusal on the version leaves defaults and no remains
    // of an earlier record.
    out = Level_Snapshot{};
    eng::json_detail::Document doc;
    // Parsed first as a loose document so that the version can be judged before the fields. A
    // later layout may have fields of other kinds, and going straight to the typed parse would
    // call it Broken instead of Later.
    if (!eng::Json::ParseValue(text, kKey, doc, kLimits) || !doc.is_object()) {
        why = "not a readable record";
        return Verdict::Broken;
    }
    const auto v = doc.find("version");
    if (v == doc.end() || !v->is_number_integer()) {
        why = "no version";
        return Verdict::Broken;
    }
    const long long version = v->get<long long>();
    if (version > kVersion) {
        why = "written by a later version (" + std::to_string(version) + ")";
        return Verdict::Later;
    }
    if (version < kVersion) {
        why = "an older layout (" + std::to_string(version) + ")";
        return Verdict::Earlier;
    }
    // Only a record of exactly kVersion gets here, so a field that does not fit means damage and
    // not another layout.
    if (!eng::Json::TryParse(text, kKey, out, kLimits)) {
        why = "fields of the wrong kind";
        return Verdict::Broken;
    }
    return Verdict::Ok;
}

// The cheap checks on mode, state and sizes come first, then the clamps, then the tiles, and last
// the checks between the lists, which need the tile states and slotExtra already settled.
bool Settle(Level_Snapshot& s, int unlocked, std::string& why) {
    const bool arcade = s.mode == GAME_MODE::ARCADE;
    if (s.mode != GAME_MODE::LEVEL && s.mode != GAME_MODE::CHALLENGE && !arcade) {
        why = "mode " + std::to_string(static_cast<int>(s.mode)) + " cannot be resumed";
        return false;
    }
    if (!PlayState(s.state)) {
        why = "state " + std::to_string(static_cast<int>(s.state)) + " is not play";
        return false;
    }
    if (arcade) {
        // Only the stage is kept: an arcade record with a field is not one of ours.
        if (!s.tiles.empty() || !s.bar.empty() || !s.flying.empty() || s.gift) {
            why = "an arcade game with tiles of a level";
            return false;
        }
        s.level = Clamp(s.level, 1, 1 << 20, "arcade stage");
        return true;
    }
    if (!KnownRule(s.type)) {
        why = "rule " + std::to_string(static_cast<int>(s.type)) + " is unknown";
        return false;
    }
    // Bounds both lists before the loops below walk them, and keeps every tile index within an
    // int.
    if (s.tiles.size() > kMostTiles || s.remaining.size() > kMostTiles) {
        why = "more tiles than a deal has";
        return false;
    }
    if (s.mode == GAME_MODE::CHALLENGE) {
        eng::DateTime day;
        // Only the verdict counts here: the parsed day is thrown away and the record keeps its
        // text.
        if (!ParseDay(s.challengeDate, day)) {
            why = "challenge date '" + s.challengeDate.substr(0, 16) + "' is not a day";
            return false;
        }
    }
    // The inner max keeps the upper limit from dropping below the lower one: with `unlocked` 0 the
    // range is 1..1. The limit applies to ordinary levels, and a challenge keeps its level number
    // as stored.
    if (s.mode == GAME_MODE::LEVEL) s.level = Clamp(s.level, 1, std::max(1, unlocked), "level");
    s.challengeCount = Clamp(s.challengeCount, 0, 5, "challenge rule");
    s.kinds = Clamp(s.kinds, 0, 1000, "kinds");
    s.groups = Clamp(s.groups, 0, 1000, "groups");
    s.inverses = Clamp(s.inverses, 0, 1000, "face-down tiles");
    s.matchingType = Clamp(s.matchingType, 0, 1000, "layout");
    s.totalKinds = Clamp(s.totalKinds, 0, static_cast<int>(kMostTiles), "tile count");
    // An unknown dialog is no reason to lose the level, so it is replaced by NONE, which is taken
    // as the highest identifier.
    const int popup = static_cast<int>(s.popup);
    if (popup < 0 || popup > static_cast<int>(GAME_POPUP::NONE)) {
        eng::Log::Error("resumed level: dialog " + std::to_string(popup) + " is unknown; none reopened");
        s.popup = GAME_POPUP::NONE;
    }
    // Any other number means that no effect is pending, and it is dropped without a log line.
    s.propRunning = s.propRunning == 3 || s.propRunning == 4 ? s.propRunning : 0;
    // A clock that ran out stands a frame's time below zero.
    s.timer = ClampSeconds(s.timer, -1, kMostSeconds, "time left");
    s.propTimer = ClampSeconds(s.propTimer, -1, kMostSeconds, "gift timer");
    s.levelTimer = ClampSeconds(s.levelTimer, 0, kMostSeconds, "time played");
    s.countdownStart = Clamp(s.countdownStart, 1, static_cast<int>(kMostSeconds), "starting time");
    s.stars = Clamp(s.stars, 0, 3, "stars");
    s.scores = Clamp(s.scores, 0, 1 << 30, "score");
    s.combo = Clamp(s.combo, 1, 5, "combo");
    s.slotExtra = Clamp(s.slotExtra, 0, 2, "unlocked slots");
    s.giftProb = Clamp(s.giftProb, 1, 10, "gift chance");
    for (TILE_TYPE t : s.remaining)
        if (!PlayableTile(t)) {
            why = "tile type " + std::to_string(static_cast<int>(t)) + " is unknown";
            return false;
        }
    for (size_t i = 0; i < s.tiles.size(); ++i) {
        Snapshot_Tile& t = s.tiles[i];
        if (!PlayableTile(t.type) || !KnownState(t.state)) {
            why = "tile " + std::to_string(i) + " has an unknown type or state";
            return false;
        }
        SettlePose(t, i);
    }
    if (s.gift) {
        if (s.giftTile.type != TILE_TYPE::DRAGON_PROP || !KnownState(s.giftTile.state)) {
            why = "the gift tile is not one";
            return false;
        }
        // The gift tile is not in `tiles`, so it is logged under the index just past the last one:
        // with 40 tiles it appears as tile 40.
        SettlePose(s.giftTile, s.tiles.size());
    }
    std::set<int> seen;
    int units = 0;
    if (!SettleIndexes(s, s.bar, TILE_STATE::SUSPEND, "the bar", seen, units, why) ||
        !SettleIndexes(s, s.flying, TILE_STATE::MOVEMENT, "the flight", seen, units, why))
        return false;
    // Resting and flying tiles count together, since those in flight will need slots too. With
    // slotExtra 1 the limit is min(8, 7) = 7 units. slotExtra has to be clamped before this point.
    if (units > std::min(kMostUnits, 6 + s.slotExtra)) {
        why = "the bar holds " + std::to_string(units) + " units";
        return false;
    }
    // The reverse of SettleIndexes, which went from the lists to the tiles. Together they make the
    // match exact: a tile is SUSPEND just when the bar lists it, and MOVEMENT just when the flight
    // does.
    for (size_t i = 0; i < s.tiles.size(); ++i) {
        const TILE_STATE st = s.tiles[i].state;
        if ((st == TILE_STATE::SUSPEND || st == TILE_STATE::MOVEMENT) && !seen.count(static_cast<int>(i))) {
            why = "tile " + std::to_string(i) + " is on its way or in the bar, but not listed there";
            return false;
        }
    }
    // An empty field is acceptable only while a pour or a redeal was under way, as the tiles may
    // not have been laid yet.
    if (s.tiles.empty() && !s.dealing && !s.redealing) {
        why = "no tiles left to play";
        return false;
    }
    return true;
}

// The view need not end in a null, so a short copy is made for sscanf. The trailing %c detects
// leftovers: "2024-05-06" fills three fields and passes, "2024-05-06x" fills four and is refused.
// The widths are upper limits, so "2024-5-6" is read as well. FromParts then turns down dates that
// do not exist.
bool ParseDay(std::string_view text, eng::DateTime& out) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    const std::string t(text.substr(0, 32));
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    const auto day = eng::DateTime::FromParts(y, m, d);
    if (!day) return false;
    out = *day;
    return true;
}

// Pads with zeros to the form ParseDay reads back. A four-digit year takes 10 characters and the
// closing null, which fits the buffer.
std::string DayText(const eng::DateTime& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}

}  // namespace LevelSnapshot
