#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

class Session;

// The automation protocol: one command per line in, exactly one JSON line out. Unknown commands and bad
// arguments give {"ok":false,"error":...} and change nothing. Coordinates are screen pixels with the
// origin at the top-left.
class Driver {
public:
    explicit Driver(Session& session) : session_(session) {}

    // Reads commands until "quit" or the end of the input.
    int Run(std::istream& in, std::ostream& out);
    // One command; quit is set when it was "quit".
    nlohmann::ordered_json Execute(const std::string& line, bool& quit);

    // A command that changes the game other than through input (pref, clock, seed, restart), with the
    // frame it happened before; replays repeat them.
    std::function<void(uint64_t frame, const std::string& line)> onAction;

private:
    nlohmann::ordered_json Step(int frames);
    nlohmann::ordered_json Until(const std::string& expr, double seconds);
    nlohmann::ordered_json Tap(float x, float y);
    nlohmann::ordered_json TapTile(int index);
    nlohmann::ordered_json Drag(float x1, float y1, float x2, float y2);
    nlohmann::ordered_json Key(const std::string& name);
    nlohmann::ordered_json Press(const std::string& name);
    nlohmann::ordered_json Text(const std::string& path);
    nlohmann::ordered_json Active(const std::string& path);
    nlohmann::ordered_json Prefs();
    nlohmann::ordered_json Pref(const std::string& key, const std::string& kind, const std::string& value);
    nlohmann::ordered_json Ok();

    Session& session_;
};
