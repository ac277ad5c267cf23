#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}
class Session;
struct DriverCommand;

// The automation protocol: one command per line in, exactly one JSON line out. Unknown commands and bad
// arguments give {"ok":false,"error":...} and change nothing; a command the game would ignore says so
// with "ignored" and does nothing either. Coordinates are screen pixels with the origin at the
// top-left.
class Driver {
public:
    // Writes the current frame as a PNG; empty when it was written, else why not.
    using Shooter = std::function<std::string(eng::World& world, const std::string& file)>;

    explicit Driver(Session& session, Shooter shooter = {})
        : session_(session), shooter_(std::move(shooter)) {}

    // JSON text of an answer; invalid UTF-8 in it (a line's bytes, a stored text) is replaced.
    static std::string Line(const nlohmann::ordered_json& answer);

    // Reads commands until "quit" or the end of the input.
    int Run(std::istream& in, std::ostream& out);
    // One command; quit is set when it was "quit".
    nlohmann::ordered_json Execute(const std::string& line, bool& quit);

    // A command that changes the game other than through input (pref, clock, seed, restart), with the
    // frame it happened before; replays repeat them.
    std::function<void(uint64_t frame, const std::string& line)> onAction;

private:
    nlohmann::ordered_json Step(int frames);
    nlohmann::ordered_json Until(const DriverCommand& c);
    nlohmann::ordered_json Tap(float x, float y);
    nlohmann::ordered_json TapTile(long long index);
    nlohmann::ordered_json Drag(float x1, float y1, float x2, float y2);
    nlohmann::ordered_json Press(const std::string& name);
    nlohmann::ordered_json Text(const std::string& path);
    nlohmann::ordered_json Active(const std::string& path);
    nlohmann::ordered_json Prefs();
    nlohmann::ordered_json Pref(const DriverCommand& c);
    nlohmann::ordered_json Clock(long long minutes, const std::string& line);
    nlohmann::ordered_json Shot(const std::string& file);
    nlohmann::ordered_json Ok();
    nlohmann::ordered_json Ignored(const std::string& why);

    Session& session_;
    Shooter shooter_;
};
