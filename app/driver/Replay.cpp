/*
 * Turns a running session into JSON lines and plays such lines back against a new session.
 * Recorder hangs on the session's callbacks, gathers the events of one frame in events_ and writes
 * them when a later frame, a checkpoint or a command comes along; Open must come first, then
 * Attach, and Finish last. Replayer reads the whole text into frames_, keyed by frame number,
 * before Play runs the commands, feeds the events, steps and compares. Both sides describe the
 * state through Digest and Checkpoint, so a change to either one makes older recordings differ.
 */
#include "app/driver/Replay.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"
#include "engine/data/PrefStore.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kMostCoordinate = 100000;
constexpr double kMostWheel = 10000;
constexpr size_t kMostEventsAFrame = 1000;
constexpr int64_t kMostClockMs = 253402300799999;  // the last millisecond of the year 9999

const char* KindName(eng::InputEvent::Kind k) {
    switch (k) {
        case eng::InputEvent::Kind::Down:
            return "down";
        case eng::InputEvent::Kind::Up:
            return "up";
        case eng::InputEvent::Kind::Move:
            return "move";
        case eng::InputEvent::Kind::Key:
            return "key";
        case eng::InputEvent::Kind::Wheel:
            return "wheel";
    }
    // Reached only by a value outside the enumerators, so that the function still returns a name.
    return "move";
}

// Writes the array form that EventFrom reads back, so the two must change together. Key 5 becomes
// ["key", 5], and a press at 10, 20 becomes ["down", 10.0, 20.0].
Json EventJson(const eng::InputEvent& e) {
    switch (e.kind) {
        case eng::InputEvent::Kind::Key:
            return {KindName(e.kind), static_cast<int>(e.key)};
        case eng::InputEvent::Kind::Wheel:
            return {KindName(e.kind), e.wheel};
        default:
            return {KindName(e.kind), e.position.x, e.position.y};
    }
}

std::string Shown(const Json& j) {
    // The text may come from a damaged recording or a stored value, and the default handler would
    // throw on bytes that are not UTF-8.
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

std::string Expected(const std::string& field, const std::string& what, const Json& got) {
    return "field \"" + field + "\": expected " + what + ", got " + Shown(got);
}

// A whole number without a sign parses as unsigned, so -1, 5.0 and "5" are all refused. On failure
// `out` keeps its old value, which is how callers keep their defaults.
bool Unsigned(const Json& j, uint64_t max, uint64_t& out) {
    if (!j.is_number_unsigned() || j.get<uint64_t>() > max) return false;
    out = j.get<uint64_t>();
    return true;
}

bool Integer(const Json& j, int64_t min, int64_t max, int64_t& out) {
    if (!j.is_number_integer()) return false;
    // Compared as unsigned before the conversion below: 18446744073709551615 would turn into -1
    // there and pass for a stored value, whose range goes below zero. The cast of `max` needs it
    // to be zero or more, as it is for the callers here.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(max)) return false;
    const int64_t v = j.get<int64_t>();
    if (v < min || v > max) return false;
    out = v;
    return true;
}

bool Finite(const Json& j, double bound, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Checked as a double, so that the conversion to float below stays in range.
    if (!std::isfinite(v) || std::fabs(v) > bound) return false;
    out = static_cast<float>(v);
    return true;
}

// One input event; empty when good, else what is wrong with it.
std::string EventFrom(const Json& j, eng::InputEvent& e) {
    // The order matters: j[0] may be read only once the value is known to be an array with
    // something in it.
    if (!j.is_array() || j.empty() || !j[0].is_string())
        return "expected [\"down\"|\"up\"|\"move\", X, Y], [\"key\", K] or [\"wheel\", D], got " + Shown(j);
    const std::string k = j[0];
    if (k == "key") {
        int64_t key = 0;
        // The size is tested first because j[1] on a shorter constant array is undefined. F11 is
        // the upper limit, so a key placed after it in the enum would be refused until this limit
        // moves.
        if (j.size() != 2 || !Integer(j[1], 0, static_cast<int>(eng::Key::F11), key))
            return "expected [\"key\", K] with K from 0 to " +
                   std::to_string(static_cast<int>(eng::Key::F11)) + ", got " + Shown(j);
        e.kind = eng::InputEvent::Kind::Key;
        e.key = static_cast<eng::Key>(key);
        return {};
    }
    if (k == "wheel") {
        if (j.size() != 2 || !Finite(j[1], kMostWheel, e.wheel))
            return "expected [\"wheel\", D] with a finite D, got " + Shown(j);
        e.kind = eng::InputEvent::Kind::Wheel;
        return {};
    }
    if (k == "down")
        e.kind = eng::InputEvent::Kind::Down;
    else if (k == "up")
        e.kind = eng::InputEvent::Kind::Up;
    else if (k == "move")
        e.kind = eng::InputEvent::Kind::Move;
    else
        return "unknown event kind " + Shown(j[0]);
    // X is stored before Y is checked, so a refused event can be half filled; Body drops it and
    // returns the error.
    if (j.size() != 3 || !Finite(j[1], kMostCoordinate, e.position.x) ||
        !Finite(j[2], kMostCoordinate, e.position.y))
        return "expected [\"" + k + "\", X, Y] with finite X and Y, got " + Shown(j);
    return {};
}

// A seed that is not set is written as 0, and Header reads it back as a seed that is set to 0.
Json OptionsJson(const AppOptions& o) {
    return {{"seed", o.seed ? *o.seed : 0}, {"level", o.level}, {"challenge", o.challenge}, {"lang", o.lang}};
}

// The commands a recording repeats: the ones that change the game from outside its input.
bool RecordedCommand(const std::string& line) {
    // Just the first word counts, without leading blanks: "seed 5" passes, "seeds 5" and an empty
    // line do not. Body applies this test before Play can hand the text to the driver.
    std::istringstream in(line);
    std::string word;
    in >> word;
    return word == "pref" || word == "clock" || word == "seed" || word == "restart";
}

uint64_t HashHeap(const Json& heap) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the heap's text
    for (const char c : heap.dump()) {
        // A plain char may be signed, and a byte from 0x80 up would then spread ones over the high
        // bits and give another hash on another platform.
        h ^= static_cast<unsigned char>(c);
        // The product wraps at 64 bits, as unsigned arithmetic is defined to do.
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

bool Recorder::Open(const std::string& path, const AppOptions& options, int64_t clockStartMs) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        eng::Log::Error("--record: cannot write " + path);
        return false;
    }
    Json prefs = Json::object();
    for (const eng::PrefEntry& e : eng::PrefStore::Current().Entries())
        prefs[e.key] = e.kind == eng::PrefKind::Int ? Json(e.intValue) : Json(e.textValue);
    Write({{"meldheap", 2}, {"options", OptionsJson(options)}, {"clock", clockStartMs}, {"prefs", prefs}});
    return true;
}

// Without an indent the dump holds no line break, and one inside a text is escaped, so each record
// is one line, as the getline loop in Read needs.
void Recorder::Write(const Json& line) {
    // A stored text or a driver line may hold bytes that are not UTF-8: they are replaced, never thrown.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The callbacks keep `this` and a reference to the session, so the recorder must stay in place,
// neither moved nor destroyed, while they are set.
void Recorder::Attach(Session& session) {
    session.onInput = [this](uint64_t frame, const eng::InputEvent& e) {
        // The first event of a new frame closes the list before it. With two events in frame 5 and
        // one in frame 9, the line for frame 5 is written when the event of frame 9 arrives.
        if (frame != frame_) Flush(frame);
        events_.push_back(EventJson(e));
    };
    session.afterFrame = [this, &session] {
        // The session has already counted the frame that just ran, so checkpoints carry 60, 120
        // and so on, and Play compares them after the same frame.
        if (session.Frame() % kCheckpointFrames != 0) return;
        Flush(frame_);
        Write({{"f", session.Frame()}, {"c", Checkpoint(session)}});
    };
}

// Writes the waiting events under the frame they belong to, then begins a list for `frame`. Called
// with frame_ itself it just empties the list; later events of that frame go on a second line, and
// Body appends them to the first.
void Recorder::Flush(uint64_t frame) {
    if (!events_.empty()) Write({{"f", frame_}, {"e", events_}});
    events_ = Json::array();
    frame_ = frame;
}

// `frame` is the last frame that ran: a command given after frame 120 is stored under 121. Pass
// only commands that RecordedCommand accepts, because Body refuses the whole recording over
// another one.
void Recorder::Action(uint64_t frame, const std::string& line) {
    Flush(frame_);
    // It happened after `frame` ran: before the next one.
    Write({{"f", frame + 1}, {"a", line}});
}

// Writes the end line that Read insists on. Body takes an end from 1 up, so at least one frame
// must have run.
void Recorder::Finish(Session& session) {
    Flush(frame_);
    session.afterFrame = nullptr;
    // The full digest, not a checkpoint, so a difference at the end can name the single tile.
    Write({{"end", session.Frame()}, {"digest", Digest(session)}});
    out_.flush();
}

// Checks the first line and returns an empty text when it is good. Values go into locals first,
// and the members are set after the last check. A missing clock becomes 0 and missing prefs an
// empty object, in either format.
std::string Replayer::Header(const Json& j) {
    int64_t version = 0;
    if (!j.contains("meldheap") || !j.contains("options")) return "not a meldheap recording";
    if (!Integer(j["meldheap"], 1, 2, version))
        return Expected("meldheap", "the format 1 or 2", j["meldheap"]);
    const Json& o = j["options"];
    if (!o.is_object()) return Expected("options", "an object", o);
    uint64_t seed = 0;
    int64_t level = 0, clock = 0;
    if (o.contains("seed") && !Unsigned(o["seed"], std::numeric_limits<uint64_t>::max(), seed))
        return Expected("options.seed", "a whole number from 0", o["seed"]);
    if (o.contains("level") && !Integer(o["level"], 0, 1000000, level))
        return Expected("options.level", "a level number from 0 to 1000000", o["level"]);
    if (o.contains("challenge") && !o["challenge"].is_boolean())
        return Expected("options.challenge", "true or false", o["challenge"]);
    if (o.contains("lang") &&
        !(o["lang"].is_string() && (o["lang"] == "" || o["lang"] == "zh" || o["lang"] == "en")))
        return Expected("options.lang", "\"zh\", \"en\" or \"\"", o["lang"]);
    if (j.contains("clock") && !Integer(j["clock"], 0, kMostClockMs, clock))
        return Expected("clock", "milliseconds since 1970 up to the year 9999", j["clock"]);
    const Json prefs = j.contains("prefs") ? j["prefs"] : Json::object();
    if (!prefs.is_object()) return Expected("prefs", "an object", prefs);
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        int64_t v = 0;
        // RestorePrefs reads numbers as int, so a wider one is stopped here.
        if (!it->is_string() && !Integer(*it, INT32_MIN, INT32_MAX, v))
            return Expected("prefs." + it.key(), "a 32-bit whole number or a text", *it);
    }
    options_.seed = seed;
    options_.level = static_cast<int>(level);
    // value() throws when the field has another type, so the type checks above must stay ahead of
    // these two reads.
    options_.challenge = o.value("challenge", false);
    options_.lang = o.value("lang", std::string());
    clockStartMs_ = clock;
    prefs_ = prefs;
    return {};
}

// Takes one line after the header: either the end line, or a frame line with any mix of command,
// checkpoint and events. An empty text means it was good.
std::string Replayer::Body(const Json& j) {
    if (j.contains("end")) {
        if (!Unsigned(j["end"], kMostFrames, end_) || end_ == 0)
            return Expected("end", "a frame number from 1 to " + std::to_string(kMostFrames), j["end"]);
        // A missing digest becomes null, which the next check refuses like any other value that is
        // not an object.
        digest_ = j.contains("digest") ? j["digest"] : Json();
        if (!digest_.is_object()) return Expected("digest", "an object", digest_);
        return {};
    }
    uint64_t f = 0;
    if (!j.contains("f") || !Unsigned(j["f"], kMostFrames, f) || f == 0)
        return Expected("f", "a frame number from 1 to " + std::to_string(kMostFrames), j.value("f", Json()));
    // Makes the entry on first use, so several lines for one frame add up: commands and events
    // keep their file order, and a later checkpoint replaces an earlier one.
    Frame& frame = frames_[f];
    if (j.contains("a")) {
        // The type test comes first because turning another JSON type into a string throws.
        if (!j["a"].is_string() || !RecordedCommand(j["a"]))
            return Expected("a", "a pref, clock, seed or restart command", j["a"]);
        frame.actions.push_back(j["a"]);
    }
    if (j.contains("c")) {
        if (!j["c"].is_object()) return Expected("c", "a checkpoint object", j["c"]);
        frame.checkpoint = j["c"];
    }
    if (j.contains("e")) {
        const Json& e = j["e"];
        if (!e.is_array() || e.size() > kMostEventsAFrame)
            return Expected("e", "a list of at most " + std::to_string(kMostEventsAFrame) + " events", e);
        for (size_t i = 0; i < e.size(); ++i) {
            eng::InputEvent ev;
            if (const std::string why = EventFrom(e[i], ev); !why.empty())
                return "field \"e[" + std::to_string(i) + "]\": bad input event: " + why;
            frame.events.push_back(ev);
        }
    }
    return {};
}

bool Replayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return Read(in, path, error);
}

bool Replayer::Read(std::istream& in, const std::string& path, std::string& error) {
    *this = Replayer{};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        Json j;
        if (!eng::Json::ParseValue(line, where, j) || !j.is_object()) {
            error = where + ": not a JSON object";
            return false;
        }
        const std::string why = number == 1 ? Header(j) : Body(j);
        if (!why.empty()) {
            error = where + ": " + why;
            return false;
        }
    }
    // end_ is still 0 when no end line came, since Body refuses an end of 0. An empty file ends up
    // here too.
    if (end_ == 0) {
        error = path + ": the recording has no end line (was it cut short?)";
        return false;
    }
    // The map is sorted, so its last key is the highest frame. Play stops at end_: with an end of
    // 125, a line for frame 130 would be passed over in silence.
    if (!frames_.empty() && frames_.rbegin()->first > end_) {
        error = path + ": frame " + std::to_string(frames_.rbegin()->first) + " comes after the end, frame " +
                std::to_string(end_);
        return false;
    }
    return true;
}

// Nothing is removed: a key that the store holds and the recording lacks keeps its value, so the
// store has to start out fresh. Header has let through only whole numbers and texts.
void Replayer::RestorePrefs() const {
    eng::PrefStore& store = eng::PrefStore::Current();
    for (auto it = prefs_.begin(); it != prefs_.end(); ++it) {
        if (it->is_number_integer())
            store.SetInt(it.key(), it->get<int>());
        else if (it->is_string())
            store.SetString(it.key(), it->get<std::string>());
    }
}

// Hand over a session at frame 0, because entries at or before its current frame are not played.
bool Replayer::Play(Session& session, std::string& mismatch) {
    Driver driver(session);
    while (session.Frame() < end_) {
        const uint64_t next = session.Frame() + 1;
        const auto it = frames_.find(next);
        if (it != frames_.end()) {
            // Commands come before the events and the step, since they were recorded as happening
            // between two frames.
            for (const std::string& a : it->second.actions) {
                bool quit = false;
                const Json answer = driver.Execute(a, quit);
                // An answer without "ok" counts as refused. Going on would only show up later as a
                // difference with a less clear cause.
                if (!answer.value("ok", false)) {
                    mismatch = "frame " + std::to_string(next) + ": the recorded command \"" + a +
                               "\" was refused: " + answer.value("error", std::string());
                    return false;
                }
            }
            for (const eng::InputEvent& e : it->second.events)
                session.World().GetService<eng::Input>().Feed(e);
        }
        session.Step();
        // The checkpoint is null for a frame whose lines held only events or commands.
        if (it != frames_.end() && !it->second.checkpoint.is_null()) {
            const std::string d = FirstDifference(it->second.checkpoint, Checkpoint(session));
            if (!d.empty()) {
                mismatch = "frame " + std::to_string(next) + ": " + d;
                return false;
            }
        }
    }
    const std::string d = FirstDifference(digest_, Digest(session));
    if (d.empty()) return true;
    mismatch = "frame " + std::to_string(end_) + " (the end): " + d;
    return false;
}

// Cuts the snapshot down to what is compared. The snapshot is constant here, so reading a missing
// key would be undefined: state, mode, data, bar and heap must be in it.
Json Digest(Session& session) {
    const Json s = Snapshot::Take(session.World(), session.Frame());
    Json d = {{"state", s["state"]}, {"mode", s["mode"]}, {"data", s["data"]}, {"bar", s["bar"]}};
    Json heap = Json::array();
    for (const auto& t : s["heap"])
        heap.push_back(
            {t["type"], t["state"], std::round(t["x"].get<double>()), std::round(t["y"].get<double>())});
    d["heap"] = heap;
    if (s.contains("arcade") && !s["arcade"].is_null()) {
        const auto& a = s["arcade"];
        Json kinds = Json::array();
        // Only the kinds are kept, in grid order; cell states, screen points and the timer are not
        // compared.
        for (const auto& c : a["grid"]) kinds.push_back(c["type"].get<int>());
        d["arcade"] = {{"level", a["level"].get<int>()},
                       {"currentCount", a["currentCount"].get<int>()},
                       {"released", a["released"].get<size_t>()},
                       {"grid", kinds}};
    }
    return d;
}

Json Checkpoint(Session& session) {
    Json d = Digest(session);
    // Copied first, because the next line replaces the list it is computed from. The hash depends
    // on the order of the tiles, and as text it keeps all 64 bits in readers that hold numbers as
    // doubles.
    const Json heap = d["heap"];
    d["heap"] = {{"count", heap.size()}, {"hash", std::to_string(HashHeap(heap))}};
    return d;
}

namespace {

std::string Value(const Json* j) {
    return j ? Shown(*j) : "nothing";
}

// Walks both values together, depth first, and stops at the first difference. A null pointer
// stands for a field that one side lacks. Objects are matched by key, so the order of their keys
// does not matter.
std::string Difference(const Json* recorded, const Json* replayed, const std::string& path) {
    const std::string here = path.empty() ? "the state" : path;
    if (recorded && replayed && recorded->is_object() && replayed->is_object()) {
        for (auto it = recorded->begin(); it != recorded->end(); ++it) {
            const auto other = replayed->find(it.key());
            const std::string d = Difference(&*it, other == replayed->end() ? nullptr : &*other,
                                             path.empty() ? it.key() : path + "." + it.key());
            if (!d.empty()) return d;
        }
        // The loop above has covered the recorded keys, so what remains is a key that only the
        // replay has. With a null side the call ends at the last line and always gives a text.
        for (auto it = replayed->begin(); it != replayed->end(); ++it)
            if (!recorded->contains(it.key()))
                return Difference(nullptr, &*it, path.empty() ? it.key() : path + "." + it.key());
        return {};
    }
    if (recorded && replayed && recorded->is_array() && replayed->is_array()) {
        // Runs to the longer length, so an extra element is reported: with 3 recorded and 4
        // replayed tiles, "heap[3]: recorded nothing, replayed ...".
        for (size_t i = 0; i < std::max(recorded->size(), replayed->size()); ++i) {
            const std::string d = Difference(i < recorded->size() ? &(*recorded)[i] : nullptr,
                                             i < replayed->size() ? &(*replayed)[i] : nullptr,
                                             here + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return {};
    }
    // Numbers compare by value, so a 3 parsed as unsigned equals a live signed 3.
    if (recorded && replayed && *recorded == *replayed) return {};
    return here + ": recorded " + Value(recorded) + ", replayed " + Value(replayed);
}

}  // namespace

std::string FirstDifference(const Json& recorded, const Json& replayed) {
    return Difference(&recorded, &replayed, "");
}
