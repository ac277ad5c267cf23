#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "engine/input/Input.h"

class Session;

// A recording is JSON lines: a header with the seed, the start-up options, the device clock and every
// stored value at the start; then, per frame with anything in it, the input events and the commands that
// changed the game from outside (pref, clock, seed, restart); then the last frame and a digest of the
// final state. Replaying it on the same binary ends in the same state.
class Recorder {
public:
    // False (and a log line) when the file cannot be written.
    bool Open(const std::string& path, const AppOptions& options, int64_t clockStartMs);
    void Attach(Session& session);
    void Action(uint64_t frame, const std::string& line);
    void Finish(Session& session);

private:
    void Flush(uint64_t frame);
    std::ofstream out_;
    uint64_t frame_ = 0;
    nlohmann::json events_ = nlohmann::json::array();
};

class Replayer {
public:
    bool Load(const std::string& path, std::string& error);
    const AppOptions& Options() const { return options_; }
    int64_t ClockStartMs() const { return clockStartMs_; }
    // Writes the recorded start values into the (fresh) store.
    void RestorePrefs() const;
    // Plays every frame; true when the final state matches the recorded digest.
    bool Play(Session& session, std::string& mismatch);

private:
    struct Frame {
        std::vector<eng::InputEvent> events;
        std::vector<std::string> actions;
    };
    AppOptions options_;
    int64_t clockStartMs_ = 0;
    nlohmann::json prefs_;
    std::map<uint64_t, Frame> frames_;
    uint64_t end_ = 0;
    nlohmann::json digest_;
};

// The part of the state a replay must reproduce: the heap (types, states, rounded positions), the bar,
// the score, state and mode, and the stored values.
nlohmann::json Digest(Session& session);
