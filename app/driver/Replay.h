#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "engine/input/Input.h"

class Session;

// A recording is JSON lines: a header with the seed, the start-up options, the device clock and every
// stored value at the start; then, per frame with anything in it, the input events and the commands that
// changed the game from outside (pref, clock, seed, restart); a checkpoint of the state every second;
// then the last frame and a digest of the final state. Replaying it on the same binary ends in the same
// state, and a replay that drifts is caught at the first checkpoint that differs.
class Recorder {
public:
    static constexpr uint64_t kCheckpointFrames = 60;

    // False (and a log line) when the file cannot be written.
    bool Open(const std::string& path, const AppOptions& options, int64_t clockStartMs);
    void Attach(Session& session);
    void Action(uint64_t frame, const std::string& line);
    void Finish(Session& session);

private:
    void Flush(uint64_t frame);
    void Write(const nlohmann::ordered_json& line);
    std::ofstream out_;
    uint64_t frame_ = 0;
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};

class Replayer {
public:
    // The longest recording played back: a day of frames.
    static constexpr uint64_t kMostFrames = 60ull * 3600 * 24;

    // False with `error` naming the line and the field when the file is not a recording this build can
    // play: every field is checked before anything runs.
    bool Load(const std::string& path, std::string& error);
    // The same for a recording already open; `path` names it in the error.
    bool Read(std::istream& in, const std::string& path, std::string& error);
    const AppOptions& Options() const { return options_; }
    int64_t ClockStartMs() const { return clockStartMs_; }
    // Writes the recorded start values into the (fresh) store.
    void RestorePrefs() const;
    // Plays every frame; true when every checkpoint and the final state match. Otherwise `mismatch`
    // names the first frame and field that differ, with both values.
    bool Play(Session& session, std::string& mismatch);

private:
    struct Frame {
        std::vector<eng::InputEvent> events;
        std::vector<std::string> actions;
        nlohmann::ordered_json checkpoint;
    };
    std::string Header(const nlohmann::ordered_json& j);
    std::string Body(const nlohmann::ordered_json& j);
    AppOptions options_;
    int64_t clockStartMs_ = 0;
    nlohmann::ordered_json prefs_;
    std::map<uint64_t, Frame> frames_;
    uint64_t end_ = 0;
    nlohmann::ordered_json digest_;
};

// The part of the state a replay must reproduce: the heap (types, states, rounded positions), the bar,
// the score, state and mode, and the stored values. A checkpoint keeps the heap as a count and a hash.
nlohmann::ordered_json Digest(Session& session);
nlohmann::ordered_json Checkpoint(Session& session);
// The first field where two digests differ ("data.Level_Unlocks: recorded 3, replayed 2"); empty when
// they are the same.
std::string FirstDifference(const nlohmann::ordered_json& recorded, const nlohmann::ordered_json& replayed);
