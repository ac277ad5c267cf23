#include "app/driver/Driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/SaveFile.h"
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

Json Error(const std::string& what) {
    return {{"ok", false}, {"error", what}};
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

bool ToNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool ToInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Seconds an `until` may wait and minutes the clock may move: beyond them a run would only hang or
// overflow.
constexpr double kMostSeconds = 100000;
constexpr long long kMostClockMinutes = 100LL * 366 * 24 * 60;

Json Driver::Ok() {
    return {{"ok", true}, {"frame", session_.Frame()}};
}

Json Driver::Ignored(const std::string& why) {
    Json r = Ok();
    r["ignored"] = why;
    return r;
}

std::string Driver::Line(const Json& answer) {
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Driver::OnScreen(double x, double y) const {
    return x >= 0 && y >= 0 && x < Session::kWidth && y < Session::kHeight;
}

int Driver::Run(std::istream& in, std::ostream& out) {
    bool quit = false;
    for (std::string line; !quit && std::getline(in, line);) {
        if (Words(line).empty()) continue;
        out << Line(Execute(line, quit)) << '\n' << std::flush;
    }
    return 0;
}

Json Driver::Execute(const std::string& line, bool& quit) {
    const std::vector<std::string> w = Words(line);
    const std::string& cmd = w.empty() ? std::string() : w[0];
    const size_t args = w.size() - (w.empty() ? 0 : 1);
    double a = 0, b = 0, c = 0, d = 0;
    long long n = 0;
    if (cmd == "step") {
        if (args != 1 || !ToInt(w[1], n) || n < 0 || n > 1000000)
            return Error("step N: N frames, 0 to 1000000");
        return Step(static_cast<int>(n));
    }
    if (cmd == "wait") {
        if (args != 1 || !ToNumber(w[1], a) || a < 0 || a > kMostSeconds)
            return Error("wait S: S seconds, 0 to 100000");
        return Step(static_cast<int>(std::ceil(a / Session::kFrame - 1e-6)));
    }
    if (cmd == "until") {
        if (args != 2 || !ToNumber(w[2], a) || a < 0 || a > kMostSeconds)
            return Error("until EXPR S: EXPR such as state=GAME, S seconds, 0 to 100000");
        return Until(w[1], a);
    }
    if (cmd == "press") return args == 1 ? Press(w[1]) : Error("press NAME: one command name");
    if (cmd == "tap") {
        if (args != 2 || !ToNumber(w[1], a) || !ToNumber(w[2], b) || !OnScreen(a, b))
            return Error("tap X Y: a point on the 1080x1920 screen");
        return Tap(static_cast<float>(a), static_cast<float>(b));
    }
    if (cmd == "tap_tile") {
        if (args != 1 || !ToInt(w[1], n)) return Error("tap_tile I: a tile index");
        const size_t tiles = TileMgr::Instance ? TileMgr::Instance->tiles_All.size() : 0;
        if (n < 0 || static_cast<unsigned long long>(n) >= tiles)
            return Error("tap_tile: no tile " + w[1] + " (" + std::to_string(tiles) + " on the table)");
        return TapTile(static_cast<int>(n));
    }
    if (cmd == "drag") {
        if (args != 4 || !ToNumber(w[1], a) || !ToNumber(w[2], b) || !ToNumber(w[3], c) ||
            !ToNumber(w[4], d) || !OnScreen(a, b) || !OnScreen(c, d))
            return Error("drag X1 Y1 X2 Y2: two points on the 1080x1920 screen");
        return Drag(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                    static_cast<float>(d));
    }
    if (cmd == "key") return args == 1 ? Key(w[1]) : Error("key NAME: Escape, Delete, Enter, Space, ...");
    if (cmd == "state")
        return args == 0 ? Snapshot::Take(session_.World(), session_.Frame())
                         : Error("state takes no arguments");
    if (cmd == "text") return args == 1 ? Text(w[1]) : Error("text PATH: a scene path");
    if (cmd == "active") return args == 1 ? Active(w[1]) : Error("active PATH: a scene path");
    if (cmd == "prefs") return args == 0 ? Prefs() : Error("prefs takes no arguments");
    if (cmd == "pref") {
        if (args < 3 || (w[2] == "int" && args != 3)) return Error("pref KEY int|text VALUE");
        // A text value is the rest of the line, spaces included (dates are stored with one).
        const size_t at = line.find(w[3], line.find(w[2], line.find(w[1]) + w[1].size()) + w[2].size());
        return Pref(w[1], w[2], w[2] == "text" ? line.substr(at) : w[3]);
    }
    if (cmd == "shot") return args == 1 ? Shot(w[1]) : Error("shot FILE: a PNG file to write");
    if (cmd == "clock") {
        const long long now = eng::Clock::OffsetMinutes();
        if (args != 1 || !ToInt(w[1], n) || n < -kMostClockMinutes || n > kMostClockMinutes ||
            now + n < -kMostClockMinutes || now + n > kMostClockMinutes)
            return Error("clock MINUTES: whole minutes, the clock at most a century from now either way");
        eng::Clock::SetOffsetMinutes(now + n);
        if (onAction) onAction(session_.Frame(), line);
        return Ok();
    }
    if (cmd == "seed") {
        if (args != 1 || !ToInt(w[1], n) || n < 0) return Error("seed N: a whole number");
        eng::Random::Seed(static_cast<uint64_t>(n));
        if (onAction) onAction(session_.Frame(), line);
        return Ok();
    }
    if (cmd == "restart") {
        if (args != 0) return Error("restart takes no arguments");
        session_.Restart();
        if (onAction) onAction(session_.Frame(), line);
        return Ok();
    }
    if (cmd == "quit") {
        quit = true;
        return Ok();
    }
    return Error("unknown command: " + cmd);
}

Json Driver::Step(int frames) {
    session_.Step(frames);
    return Ok();
}

Json Driver::Until(const std::string& expr, double seconds) {
    const size_t eq = expr.find('=');
    if (eq == std::string::npos) return Error("until: EXPR is key=value");
    const std::string key = expr.substr(0, eq), value = expr.substr(eq + 1);
    if (key != "state" && key != "view" && key != "popup" && key != "nopopup")
        return Error("until: key must be state, view, popup or nopopup");
    const auto holds = [&] { return Probe::Holds(session_.World(), key, value); };
    const int frames = static_cast<int>(std::ceil(seconds / Session::kFrame - 1e-6));
    for (int i = 0; i <= frames; ++i) {
        if (holds()) return Ok();
        if (i < frames) session_.Step();
    }
    return Error("until " + expr + ": did not hold within " + std::to_string(seconds) + " s");
}

Json Driver::Tap(float x, float y) {
    session_.Tap(x, y);
    session_.Step();
    return Ok();
}

Json Driver::TapTile(int index) {
    TileMgr& tiles = *TileMgr::Instance;
    const TileItem& tile = *tiles.tiles_All[static_cast<size_t>(index)];
    if (!Snapshot::Tappable(tile, session_.World()))
        return Error("tap_tile: tile " + std::to_string(index) + " is not reachable by the tap ray");
    // What the game would not act on is not sent: a tap there could press whatever lies over it.
    if (GameMgr::Instance && GameMgr::Instance->state != GAME_STATE::GAME)
        return Ignored("play is not running (state " + GameStateName(GameMgr::Instance->state) + ")");
    if (GuideMgr::Guiding && GuideMgr::Instance) {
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

Json Driver::Key(const std::string& name) {
    eng::Key key;
    if (!Probe::KeyByName(name, key)) return Error("key: unknown key " + name);
    session_.World().GetService<eng::Input>().FeedKey(key);
    session_.Step();
    return Ok();
}

Json Driver::Press(const std::string& name) {
    eng::Vec2 point;
    std::string why;
    // A button out of sight in a scroll view (a level up the map) is scrolled to first.
    if (!Probe::ButtonPoint(session_.World(), name, point, why) &&
        !(ScrollIntoView::Bring(session_, name) && Probe::ButtonPoint(session_.World(), name, point, why)))
        return Error("press " + name + ": " + why);
    return Tap(point.x, point.y);
}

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

Json Driver::Pref(const std::string& key, const std::string& kind, const std::string& value) {
    eng::PrefStore& store = eng::PrefStore::Current();
    const int failures = store.WriteFailures();
    long long n = 0;
    if (kind == "int") {
        if (!ToInt(value, n) || n < INT32_MIN || n > INT32_MAX)
            return Error("pref: " + value + " is not a 32-bit whole number");
        // As the game writes it, so its caches and views follow.
        DataMgr::SetStoredInt(key, static_cast<int>(n));
    } else if (kind == "text") {
        store.SetString(key, value);
        if (LevelMgr::Instance) LevelMgr::Instance->Reload_Stored();
        if (BoxMgr::Instance) BoxMgr::Instance->Reload_Stored();
        if (DailyMgr::Instance) DailyMgr::Instance->Reload_Stored();
        if (GiftMgr::Instance) GiftMgr::Instance->Reload_Stored();
    } else {
        return Error("pref: kind must be int or text");
    }
    if (store.WriteFailures() != failures)
        return Error("pref: the store did not take the write (see the log)");
    if (onAction) onAction(session_.Frame(), "pref " + key + " " + kind + " " + value);
    Json r = Ok();
    if (store.GetHealth() == eng::PrefStore::Health::MemoryOnly) r["memory_only"] = true;
    return r;
}
