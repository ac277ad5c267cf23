/*
 * Carries out the automation commands one text line at a time. Run reads lines and hands each to
 * Execute, which has DriverCommand parse it, refuses it there if the parse left an error, and
 * otherwise switches to the handler for its verb. Handlers act on the game through the session,
 * probes or the game's managers and answer in JSON. Input handlers feed the event and then step
 * one frame, while seed, restart, clock and pref change state directly and report through onAction
 * so a recording can repeat them.
 */
#include "app/driver/Driver.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "app/SaveFile.h"
#include "app/driver/DriverCommand.h"
#include "app/driver/Probe.h"
#include "app/driver/ScrollIntoView.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/puzzle/TileMgr.h"

namespace {

using Json = nlohmann::ordered_json;
using Verb = DriverCommand::Verb;

// Unlike Ok, a refusal carries no frame number.
Json Error(const std::string& what) {
    return {{"ok", false}, {"error", what}};
}

}  // namespace

Json Driver::Ok() {
    return {{"ok", true}, {"frame", session_.Frame()}};
}

// Still "ok": true, since the command was valid; the extra "ignored" key is how a caller learns
// that nothing was sent to the game.
Json Driver::Ignored(const std::string& why) {
    Json r = Ok();
    r["ignored"] = why;
    return r;
}

// Indent -1 keeps the JSON on a single line, and line breaks inside strings come out escaped, so
// one answer is one line. The replace handler matters because the default one throws on invalid
// UTF-8, which an echoed command line may contain.
std::string Driver::Line(const Json& answer) {
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Blank lines get no answer. Each answer is flushed so that a program waiting on a pipe sees it
// before it sends its next command. The loop tests quit before reading again, so "quit" itself is
// answered and no later line is consumed. A refused command does not end the run or alter the
// return value.
int Driver::Run(std::istream& in, std::ostream& out) {
    bool quit = false;
    for (std::string line; !quit && std::getline(in, line);) {
        if (DriverCommand::Blank(line)) continue;
        out << Line(Execute(line, quit)) << '\n' << std::flush;
    }
    return 0;
}

// Sets quit to true for "quit" and otherwise leaves it as it was, so the caller must initialise
// it.
Json Driver::Execute(const std::string& line, bool& quit) {
    const DriverCommand c = DriverCommand::Parse(line);
    if (!c.error.empty()) return Error(c.error);
    switch (c.verb) {
        case Verb::Step:
            return Step(c.frames);
        case Verb::Until:
            return Until(c);
        case Verb::Press:
            return Press(c.name);
        case Verb::Tap:
            return Tap(c.x1, c.y1);
        case Verb::TapTile:
            return TapTile(c.whole);
        case Verb::Drag:
            return Drag(c.x1, c.y1, c.x2, c.y2);
        case Verb::Key:
            session_.World().GetService<eng::Input>().FeedKey(c.key);
            session_.Step();
            return Ok();
        case Verb::State:
            return Snapshot::Take(session_.World(), session_.Frame());
        case Verb::Text:
            return Text(c.name);
        case Verb::Active:
            return Active(c.name);
        case Verb::Prefs:
            return Prefs();
        case Verb::Pref:
            return Pref(c);
        case Verb::Shot:
            return Shot(c.name);
        case Verb::Clock:
            return Clock(c.whole, line);
        case Verb::Seed:
            eng::Random::Seed(static_cast<uint64_t>(c.whole));
            if (onAction) onAction(session_.Frame(), line);
            return Ok();
        case Verb::Restart:
            session_.Restart();
            if (onAction) onAction(session_.Frame(), line);
            return Ok();
        case Verb::Quit:
            quit = true;
            return Ok();
    }
    return Error("unknown command: " + line);
}

// The parser bounds one command's minutes; this bounds the running total, since moves add up. With
// the offset at kMost, "clock 1" is refused and the offset stays put, while "clock -1" is
// accepted.
Json Driver::Clock(long long minutes, const std::string& line) {
    constexpr long long kMost = DriverCommand::kMostClockMinutes;
    const long long now = eng::Clock::OffsetMinutes();
    if (now + minutes < -kMost || now + minutes > kMost) return Error(DriverCommand::kClockUsage);
    eng::Clock::SetOffsetMinutes(now + minutes);
    if (onAction) onAction(session_.Frame(), line);
    return Ok();
}

Json Driver::Step(int frames) {
    session_.Step(frames);
    return Ok();
}

Json Driver::Until(const DriverCommand& c) {
    // Checks once more than it steps: with 3 frames it tests before the first step and after each
    // of the three. A condition that already holds costs no frame, and 0 seconds is a plain test
    // of the current frame.
    for (int i = 0; i <= c.frames; ++i) {
        if (Probe::Holds(session_.World(), c.untilKey, c.untilValue)) return Ok();
        if (i < c.frames) session_.Step();
    }
    return Error("until " + c.name + ": did not hold within " + std::to_string(c.seconds) + " s");
}

Json Driver::Tap(float x, float y) {
    session_.Tap(x, y);
    session_.Step();
    return Ok();
}

// The index is a position in tiles_All. With no TileMgr the count is 0, so every index is refused
// before the instance is dereferenced below. The checks run from bad index, through unreachable
// tile, to a tap the game would not act on; the first two are errors, the last is "ignored".
Json Driver::TapTile(long long index) {
    const size_t count = TileMgr::Instance ? TileMgr::Instance->tiles_All.size() : 0;
    if (index < 0 || static_cast<unsigned long long>(index) >= count)
        return Error("tap_tile: no tile " + std::to_string(index) + " (" + std::to_string(count) +
                     " on the table)");
    TileMgr& tiles = *TileMgr::Instance;
    const TileItem& tile = *tiles.tiles_All[static_cast<size_t>(index)];
    if (!Snapshot::Tappable(tile, session_.World()))
        return Error("tap_tile: tile " + std::to_string(index) + " is not reachable by the tap ray");
    // What the game would not act on is not sent: a tap there could press whatever lies over it.
    if (GameMgr::Instance && GameMgr::Instance->state != GAME_STATE::GAME)
        return Ignored("play is not running (state " + GameStateName(GameMgr::Instance->state) + ")");
    if (GuideMgr::Guiding && GuideMgr::Instance) {
        // The guide's index counts from 1: step 2 expects tiles_Guide[1]. Step 0 or one past the
        // list gives a null expected tile, which is not found in tiles_All and is answered as
        // waiting for no tile.
        const int step = GuideMgr::Instance->index;
        const TileItem* expected = step >= 1 && static_cast<size_t>(step - 1) < tiles.tiles_Guide.size()
                                       ? tiles.tiles_Guide[static_cast<size_t>(step - 1)]
                                       : nullptr;
        if (expected != &tile) {
            const auto at = std::find(tiles.tiles_All.begin(), tiles.tiles_All.end(), expected);
            if (at == tiles.tiles_All.end()) return Ignored("the tutorial waits for no tile now");
            return Ignored("the tutorial waits for tile " + std::to_string(at - tiles.tiles_All.begin()));
        }
    }
    const eng::Vec2 p = Snapshot::TileScreenPoint(session_.World(), tile);
    return Tap(p.x, p.y);
}

Json Driver::Drag(float x1, float y1, float x2, float y2) {
    session_.Drag(x1, y1, x2, y2);
    session_.Step();
    return Ok();
}

// The second lookup is needed because scrolling moves the button, so its point must be read again.
// If both attempts fail, `why` holds the reason to report. The press itself is an ordinary tap at
// that point, so it goes through the same input path as a player's.
Json Driver::Press(const std::string& name) {
    eng::Vec2 point;
    std::string why;
    // A button out of sight in a scroll view (a level up the map) is scrolled to first.
    if (!Probe::ButtonPoint(session_.World(), name, point, why) &&
        !(ScrollIntoView::Bring(session_, name) && Probe::ButtonPoint(session_.World(), name, point, why)))
        return Error("press " + name + ": " + why);
    return Tap(point.x, point.y);
}

// The save file check comes before anything is written, because the screenshot would overwrite the
// player's progress. An empty shooter_ means the driver was built without one, and its returned
// text is empty on success.
Json Driver::Shot(const std::string& file) {
    if (IsSaveFile(file, session_.Options().dataDir))
        return Error("shot: " + file + " is the saved game; choose another file");
    if (!shooter_) return Error("shot: this build has no renderer");
    const std::string why = shooter_(session_.World(), file);
    if (!why.empty()) return Error("shot: " + why);
    Json r = Ok();
    r["file"] = file;
    return r;
}

Json Driver::Text(const std::string& path) {
    eng::SceneObject* o = Probe::ByPath(session_.World(), path);
    if (!o) return Error("text: no object at " + path);
    const eng::Text* t = o->GetComponent<eng::Text>();
    if (!t) return Error("text: " + path + " has no text");
    Json r = Ok();
    r["text"] = t->GetText();
    return r;
}

Json Driver::Active(const std::string& path) {
    eng::SceneObject* o = Probe::ByPath(session_.World(), path);
    if (!o) return Error("active: no object at " + path);
    Json r = Ok();
    r["active"] = o->ActiveInHierarchy();
    return r;
}

Json Driver::Prefs() {
    // Starts as an object so that an empty store answers {} and not null.
    Json values = Json::object();
    for (const eng::PrefEntry& e : eng::PrefStore::Current().Entries()) {
        if (e.kind == eng::PrefKind::Int)
            values[e.key] = e.intValue;
        else
            values[e.key] = e.textValue;
    }
    Json r = Ok();
    r["prefs"] = std::move(values);
    return r;
}

Json Driver::Pref(const DriverCommand& c) {
    eng::PrefStore& store = eng::PrefStore::Current();
    // Failures are counted before and after, because neither write below is checked by a return
    // value; a changed count means the store refused something.
    const int failures = store.WriteFailures();
    if (c.kind == "int") {
        // As the game writes it, so its caches and views follow.
        DataMgr::SetStoredInt(c.name, static_cast<int>(c.whole));
    } else {
        // A text goes straight to the store, so the managers that exist are told to reload what
        // they hold from it.
        store.SetString(c.name, c.value);
        if (LevelMgr::Instance) LevelMgr::Instance->Reload_Stored();
        if (BoxMgr::Instance) BoxMgr::Instance->Reload_Stored();
        if (DailyMgr::Instance) DailyMgr::Instance->Reload_Stored();
        if (GiftMgr::Instance) GiftMgr::Instance->Reload_Stored();
    }
    if (store.WriteFailures() != failures)
        return Error("pref: the store did not take the write (see the log)");
    // Reached only when the write was taken, so a recording holds no refused prefs. The line is
    // rebuilt from the parsed parts: extra spaces between the words are gone, but those inside a
    // text value stay.
    if (onAction) onAction(session_.Frame(), "pref " + c.name + " " + c.kind + " " + c.value);
    Json r = Ok();
    // The value is set but the store is keeping it in memory only, so the caller is told even
    // though the command succeeded.
    if (store.GetHealth() == eng::PrefStore::Health::MemoryOnly) r["memory_only"] = true;
    return r;
}
