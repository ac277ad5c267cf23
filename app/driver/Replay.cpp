#include "app/driver/Replay.h"

#include <cmath>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"

namespace {

using Json = nlohmann::json;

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
    return "move";
}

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

bool EventFrom(const Json& j, eng::InputEvent& e) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string k = j[0];
    if (k == "key" && j.size() == 2 && j[1].is_number_integer()) {
        e.kind = eng::InputEvent::Kind::Key;
        e.key = static_cast<eng::Key>(j[1].get<int>());
        return true;
    }
    if (k == "wheel" && j.size() == 2 && j[1].is_number()) {
        e.kind = eng::InputEvent::Kind::Wheel;
        e.wheel = j[1].get<float>();
        return true;
    }
    if (j.size() != 3 || !j[1].is_number() || !j[2].is_number()) return false;
    e.position = {j[1].get<float>(), j[2].get<float>()};
    if (k == "down")
        e.kind = eng::InputEvent::Kind::Down;
    else if (k == "up")
        e.kind = eng::InputEvent::Kind::Up;
    else if (k == "move")
        e.kind = eng::InputEvent::Kind::Move;
    else
        return false;
    return true;
}

Json OptionsJson(const AppOptions& o) {
    return {{"seed", o.seed ? *o.seed : 0}, {"level", o.level}, {"challenge", o.challenge}, {"lang", o.lang}};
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
    out_ << Json{{"meldheap", 1},
                 {"options", OptionsJson(options)},
                 {"clock", clockStartMs},
                 {"prefs", prefs}}
                .dump()
         << '\n';
    return true;
}

void Recorder::Attach(Session& session) {
    session.onInput = [this](uint64_t frame, const eng::InputEvent& e) {
        if (frame != frame_) Flush(frame);
        events_.push_back(EventJson(e));
    };
}

void Recorder::Flush(uint64_t frame) {
    if (!events_.empty()) out_ << Json{{"f", frame_}, {"e", events_}}.dump() << '\n';
    events_ = Json::array();
    frame_ = frame;
}

void Recorder::Action(uint64_t frame, const std::string& line) {
    Flush(frame_);
    // It happened after `frame` ran: before the next one.
    out_ << Json{{"f", frame + 1}, {"a", line}}.dump() << '\n';
}

void Recorder::Finish(Session& session) {
    Flush(frame_);
    out_ << Json{{"end", session.Frame()}, {"digest", Digest(session)}}.dump() << '\n';
    out_.flush();
}

bool Replayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = path + ":" + std::to_string(number) + ": not a JSON object";
            return false;
        }
        if (number == 1) {
            if (!j.contains("meldheap") || !j.contains("options")) {
                error = path + ": not a meldheap recording";
                return false;
            }
            const Json& o = j["options"];
            options_.seed = o.value("seed", uint64_t{0});
            options_.level = o.value("level", 0);
            options_.challenge = o.value("challenge", false);
            options_.lang = o.value("lang", std::string());
            clockStartMs_ = j.value("clock", int64_t{0});
            prefs_ = j.value("prefs", Json::object());
            continue;
        }
        if (j.contains("end")) {
            end_ = j["end"].get<uint64_t>();
            digest_ = j.value("digest", Json());
            continue;
        }
        const uint64_t f = j.value("f", uint64_t{0});
        if (j.contains("a")) frames_[f].actions.push_back(j["a"].get<std::string>());
        for (const Json& e : j.value("e", Json::array())) {
            eng::InputEvent ev;
            if (!EventFrom(e, ev)) {
                error = path + ":" + std::to_string(number) + ": bad input event";
                return false;
            }
            frames_[f].events.push_back(ev);
        }
    }
    if (end_ == 0) {
        error = path + ": the recording has no end line (was it cut short?)";
        return false;
    }
    return true;
}

void Replayer::RestorePrefs() const {
    eng::PrefStore& store = eng::PrefStore::Current();
    for (auto it = prefs_.begin(); it != prefs_.end(); ++it) {
        if (it->is_number_integer())
            store.SetInt(it.key(), it->get<int>());
        else if (it->is_string())
            store.SetString(it.key(), it->get<std::string>());
    }
}

bool Replayer::Play(Session& session, std::string& mismatch) {
    Driver driver(session);
    while (session.Frame() < end_) {
        const uint64_t next = session.Frame() + 1;
        if (auto it = frames_.find(next); it != frames_.end()) {
            for (const std::string& a : it->second.actions) {
                bool quit = false;
                driver.Execute(a, quit);
            }
            for (const eng::InputEvent& e : it->second.events)
                session.World().GetService<eng::Input>().Feed(e);
        }
        session.Step();
    }
    const Json now = Digest(session);
    if (now == digest_) return true;
    mismatch = "recorded " + digest_.dump() + "\nreplayed " + now.dump();
    return false;
}

Json Digest(Session& session) {
    nlohmann::ordered_json s = Snapshot::Take(session.World(), session.Frame());
    Json d = {{"state", s["state"]}, {"mode", s["mode"]}, {"data", s["data"]}, {"bar", s["bar"]}};
    Json heap = Json::array();
    for (const auto& t : s["heap"])
        heap.push_back(
            {t["type"], t["state"], std::round(t["x"].get<double>()), std::round(t["y"].get<double>())});
    d["heap"] = heap;
    if (s.contains("arcade") && !s["arcade"].is_null()) {
        const auto& a = s["arcade"];
        Json kinds = Json::array();
        for (const auto& c : a["grid"]) kinds.push_back(c["type"].get<int>());
        d["arcade"] = {{"level", a["level"].get<int>()},
                       {"currentCount", a["currentCount"].get<int>()},
                       {"released", a["released"].get<size_t>()},
                       {"grid", kinds}};
    }
    return d;
}
