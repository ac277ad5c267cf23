/*
 * Turns argv into a Result in three passes. CLI11 splits the line first: flags land straight in
 * AppOptions, while options that take a value stay raw text in Given. Convert then checks each
 * text that was given and writes the typed value into AppOptions, and Conflicts, which reads those
 * typed values, refuses options that do not fit together. The last two passes throw a Refusal at
 * the first problem, and Parse turns it into exit code 2 and a message.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <tuple>
#include <utility>

#include "app/SaveFile.h"

namespace CommandLine {

namespace {

// The level, frame and window limits must fit an int, as the parsed values are narrowed to one.
// Range reads at most 7 digits and Window at most 5, so a limit with more digits needs a wider
// pattern there too.
constexpr int kMaxLevel = 1000000;
constexpr int kMaxArcadeLevel = 1000;  // the arcade's parameters stop changing long before
constexpr int kMaxFrames = 1000000;
constexpr int kMinWindow = 100, kMaxWindow = 16384;
constexpr int64_t kMaxClockMinutes = 100LL * 366 * 24 * 60;  // a century either way
constexpr double kMaxMonkeySeconds = 24 * 3600.0;

// Carries the reason from whichever check fails up to Parse, which appends the hint about --help.
struct Refusal {
    std::string what;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Decimal digits only (a leading minus where allowed): no sign, exponent, hex or trailing text.
bool Whole(const std::string& s, bool negative, long long& out) {
    const std::regex kDigits(R"(\d{1,19})"), kSigned(R"(-?\d{1,19})");
    if (!std::regex_match(s, negative ? kSigned : kDigits)) return false;
    // strtoll reports overflow only through errno and does not clear it on success, so it is reset
    // first. 19 digits can still be too many: 9999999999999999999 fits the pattern but exceeds
    // 9223372036854775807, sets ERANGE and is refused.
    errno = 0;
    out = std::strtoll(s.c_str(), nullptr, 10);
    return errno == 0;
}

// Returns `value` as a number within min..max, both included, or throws. A minus sign is let
// through only when min is negative, so for a level "-5" fails on its shape and "0" on its range,
// with the same message. Leading zeros pass: "007" is 7.
long long Number(const std::string& name, const std::string& value, long long min, long long max,
                 const std::string& what) {
    long long n = 0;
    if (!Whole(value, min < 0, n) || n < min || n > max)
        throw Refusal{name + ": expected " + what + ", got " + Quoted(value)};
    return n;
}

uint64_t Seed(const std::string& value) {
    const std::regex kDigits(R"(\d{1,20})");
    // The pattern admits 20 digits, the length of the largest 64-bit value, so
    // 99999999999999999999 is caught by errno alone. The pattern also keeps out "-1", which
    // strtoull would wrap round to a huge number.
    errno = 0;
    const unsigned long long n =
        std::regex_match(value, kDigits) ? std::strtoull(value.c_str(), nullptr, 10) : 0;
    // The shape is tested again because the 0 used for malformed text is also a valid seed.
    if (!std::regex_match(value, kDigits) || errno != 0)
        throw Refusal{"--seed: expected a whole number from 0 to 18446744073709551615, got " + Quoted(value)};
    return n;
}

// Takes plain decimals such as "2.5"; ".5" and "1e3" do not match. Malformed text becomes -1, so
// the one range check refuses it along with zero.
double Seconds(const std::string& name, const std::string& value, double max) {
    const std::regex kDecimal(R"(\d{1,6}(\.\d{1,6})?)");
    const double s = std::regex_match(value, kDecimal) ? std::strtod(value.c_str(), nullptr) : -1;
    if (s <= 0 || s > max)
        throw Refusal{name + ": expected seconds above 0 and up to " + std::to_string(static_cast<int>(max)) +
                      ", such as 600 or 2.5, got " + Quoted(value)};
    return s;
}

void Window(const std::string& value, AppOptions& o) {
    std::smatch m;
    const bool shaped = std::regex_match(value, m, std::regex(R"((\d{1,5})x(\d{1,5}))"));
    // A malformed value becomes 0 by 0 and falls below kMinWindow, so a single check covers shape
    // and size. Five digits at most keep stoi from overflowing, and the options change only once
    // both sides have passed.
    const int w = shaped ? std::stoi(m[1]) : 0, h = shaped ? std::stoi(m[2]) : 0;
    if (w < kMinWindow || w > kMaxWindow || h < kMinWindow || h > kMaxWindow)
        throw Refusal{"--window: expected WxH such as 540x960, each from " + std::to_string(kMinWindow) +
                      " to " + std::to_string(kMaxWindow) + ", got " + Quoted(value)};
    o.width = w;
    o.height = h;
}

// A-B (or A alone): each a whole number from 1 to max, B at least A.
std::pair<int, int> Range(const std::string& name, const std::string& value, int max, const char* example,
                          const std::string& what) {
    std::smatch m;
    if (!std::regex_match(value, m, std::regex(R"((\d{1,7})(?:-(\d{1,7}))?)")))
        throw Refusal{name + ": expected A-B such as " + example + ", got " + Quoted(value)};
    const std::string range = what + " from 1 to " + std::to_string(max);
    const int from = static_cast<int>(Number(name, m[1], 1, max, range));
    // The second group is unmatched when only A was given: "5" yields {5, 5} and "3-7" yields {3,
    // 7}. "0-5" has the right shape but is refused by Number, and "7-3" by the order check below.
    const int to = m[2].matched ? static_cast<int>(Number(name, m[2], 1, max, range)) : from;
    if (to < from) throw Refusal{name + ": expected A-B with B at least A, got " + Quoted(value)};
    return {from, to};
}

// An output file must not be the saved game (or its journal): writing it would destroy the save.
void NotTheSave(const std::string& name, const std::string& file, const AppOptions& o) {
    if (file.empty()) throw Refusal{name + ": expected a file name, got an empty one"};
    if (IsSaveFile(file, o.dataDir))
        throw Refusal{name + ": " + Quoted(file) + " is the saved game; choose another file"};
}

// The values exactly as typed. An empty string does not tell whether an option was given;
// cli.count does.
struct Given {
    std::string dataDir, seed, screenshot, frames, lang, clock, window, level, host, levels, arcade, record,
        replay, monkey, quitAfter;
};

void NeedsOneOf(bool given, const char* name, bool any, const char* which) {
    if (given && !any) throw Refusal{std::string(name) + " works only with " + which};
}

void Conflicts(const AppOptions& o, const CLI::App& cli) {
    const auto set = [&](const char* name) { return cli.count(name) > 0; };
    // The ways to run, of which at most one may be on. The loop remembers the first one found and
    // refuses at the second, so the message names them in the order of this table, not of the
    // command line.
    const std::pair<const char*, bool> modes[] = {{"--replay", set("--replay")},
                                                  {"--autoplay", o.autoplay},
                                                  {"--monkey", set("--monkey")},
                                                  {"--driver", o.driver},
                                                  {"--screenshot", set("--screenshot")}};
    const char* mode = nullptr;
    for (const auto& [name, on] : modes) {
        if (!on) continue;
        if (mode)
            throw Refusal{std::string(mode) + " and " + name + " cannot be combined: give one way to run"};
        mode = name;
    }
    // A screenshot is a mode but not a tool here: it may take --frames and --window, which the
    // other four modes refuse.
    const bool tool = mode && std::string(mode) != "--screenshot";
    NeedsOneOf(set("--levels"), "--levels", o.autoplay, "--autoplay");
    NeedsOneOf(o.careful, "--careful", o.autoplay, "--autoplay");
    NeedsOneOf(set("--record"), "--record", o.autoplay || o.driver, "--driver or --autoplay");
    NeedsOneOf(set("--frames"), "--frames", !tool && (o.headless || !o.screenshot.empty()),
               "--headless or --screenshot");
    // --headless alone refuses a window size, but --headless with --screenshot accepts it, as the
    // picture has a size of its own.
    if (set("--window") && (tool || (o.headless && o.screenshot.empty())))
        throw Refusal{
            "--window: the headless runs and the tools lay out a 1080x1920 screen; it sets the "
            "window or the screenshot size"};
    if (o.level > 0 && o.challenge)
        throw Refusal{"--level and --challenge each start something at once: give one"};
    if (o.autoplay && o.level > 0) throw Refusal{"--level: the bot plays --levels A-B; give those instead"};
    // Zero means --arcade was not given, since Range starts at 1. --levels has to be asked of the
    // parser instead: levelFrom is 1 even when the option is absent.
    if (o.arcadeFrom > 0 && (o.level > 0 || o.challenge || set("--levels")))
        throw Refusal{"--arcade cannot be used with --level, --levels or --challenge: give one start"};
    // --levels, --careful, --record and --frames are not listed because the checks above already
    // refuse them beside --replay.
    if (set("--replay"))
        for (const char* other : {"--seed", "--level", "--challenge", "--arcade", "--lang", "--data-dir",
                                  "--clock-offset", "--host", "--window"})
            if (set(other))
                throw Refusal{std::string("--replay: the recording brings its own start-up; ") + other +
                              " cannot change it"};
}

// Writes only what was given, so the defaults in AppOptions survive for the rest. --data-dir must
// stay first: NotTheSave compares output files against o.dataDir.
void Convert(const Given& g, AppOptions& o, const CLI::App& cli) {
    const auto set = [&](const char* name) { return cli.count(name) > 0; };
    if (set("--data-dir")) {
        if (g.dataDir.empty()) throw Refusal{"--data-dir: expected a folder, got an empty path"};
        o.dataDir = g.dataDir;
    }
    if (set("--seed")) o.seed = Seed(g.seed);
    if (set("--frames")) {
        o.frames = static_cast<int>(Number("--frames", g.frames, 1, kMaxFrames,
                                           "a number of frames from 1 to " + std::to_string(kMaxFrames)));
        // Lets an explicit "--frames 60" be told from the default of 60, which matters for a
        // screenshot.
        o.framesGiven = true;
    }
    if (set("--lang")) {
        if (g.lang != "zh" && g.lang != "en")
            throw Refusal{"--lang: expected zh or en, got " + Quoted(g.lang)};
        o.lang = g.lang;
    }
    if (set("--clock-offset"))
        o.clockOffset = Number("--clock-offset", g.clock, -kMaxClockMinutes, kMaxClockMinutes,
                               "whole minutes from " + std::to_string(-kMaxClockMinutes) + " to " +
                                   std::to_string(kMaxClockMinutes));
    if (set("--window")) Window(g.window, o);
    if (set("--quit-after"))
        o.quitAfter = static_cast<int>(Number("--quit-after", g.quitAfter, 1, kMaxFrames,
                                              "a number of frames from 1 to " + std::to_string(kMaxFrames)));
    if (set("--level"))
        o.level = static_cast<int>(Number("--level", g.level, 1, kMaxLevel,
                                          "a level number from 1 to " + std::to_string(kMaxLevel)));
    if (set("--host")) {
        if (g.host != "sim") throw Refusal{"--host: expected sim, got " + Quoted(g.host)};
        o.host = g.host;
    }
    if (set("--levels"))
        std::tie(o.levelFrom, o.levelTo) = Range("--levels", g.levels, kMaxLevel, "1-25", "a level number");
    if (set("--arcade"))
        std::tie(o.arcadeFrom, o.arcadeTo) =
            Range("--arcade", g.arcade, kMaxArcadeLevel, "1-15", "an arcade level");
    if (set("--monkey")) o.monkeySeconds = Seconds("--monkey", g.monkey, kMaxMonkeySeconds);
    if (set("--screenshot")) {
        NotTheSave("--screenshot", g.screenshot, o);
        o.screenshot = g.screenshot;
        // Without --window the picture is 1080x1920 rather than the 540x960 window default; a size
        // that was given has already been stored above.
        if (!set("--window")) {
            o.width = 1080;
            o.height = 1920;
        }
    }
    if (set("--record")) {
        NotTheSave("--record", g.record, o);
        o.record = g.record;
    }
    if (set("--replay")) {
        // With an error code the file test does not throw: a path that cannot be examined counts
        // as no regular file and gets the ordinary refusal.
        std::error_code ec;
        if (g.replay.empty() || !std::filesystem::is_regular_file(g.replay, ec))
            throw Refusal{"--replay: expected a recording file, got " + Quoted(g.replay)};
        o.replay = g.replay;
    }
}

}  // namespace

Result Parse(int argc, const char* const* argv) {
    Result r;
    AppOptions& o = r.options;
    // The parser keeps references to these strings and to the flags in `o`, so both must outlive
    // the parse call.
    Given g;
    CLI::App cli{"meldheap: pour mahjong tiles into a heap, tap them into the slot bar, clear melds."};
    cli.get_formatter()->column_width(26);
    // Registers an option whose text goes into `into`. `def` is only shown in the help and is not
    // stored, so an absent --clock-offset leaves its string empty.
    const auto value = [&](const char* name, std::string& into, const char* type, const char* help,
                           const char* def = nullptr) {
        CLI::Option* opt = cli.add_option(name, into, help)->type_name(type);
        if (def) opt->default_str(def);
        return opt;
    };
    value("--data-dir", g.dataDir, "DIR",
          "Folder of the saved game (default: $XDG_DATA_HOME/meldheap or ~/.local/share/meldheap)");
    value("--seed", g.seed, "N",
          "Seed of every random decision, for a game that repeats (default: the clock)");
    cli.add_flag("--headless", o.headless, "Run without a window");
    value("--screenshot", g.screenshot, "FILE", "Render one frame to this PNG file and exit");
    value("--frames", g.frames, "N",
          "Frames to run with --headless (default: 60), or before the screenshot (default: until the loading "
          "screen is over)");
    value("--lang", g.lang, "zh|en", "Interface language (default: the stored one, zh at first)");
    value("--clock-offset", g.clock, "MINUTES", "Move the device clock by this many minutes", "0");
    value("--window", g.window, "WxH",
          "Window size in pixels (default: 540x960), or the screenshot's (1080x1920)");
    value("--quit-after", g.quitAfter, "N", "In a window: close it after this many frames (start-up timing)");
    value("--level", g.level, "N",
          "Start this level at once, as a player who has unlocked it (on a copy of the save)");
    cli.add_flag("--challenge", o.challenge, "Start a daily challenge at once (on a copy of the save)");
    value("--host", g.host, "sim",
          "A simulated phone host: videos play for 3 s and can be skipped (default: none, videos granted at "
          "once)");
    cli.add_flag("--debug", o.debug, "Development log lines and the development reset (Delete twice)");
    cli.add_flag("--driver", o.driver, "Read commands on standard input, answer in JSON lines (headless)");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play --levels through the screens (headless)");
    value("--levels", g.levels, "A-B", "Levels for --autoplay; with --challenge that many challenges", "1-1");
    value("--arcade", g.arcade, "A-B",
          "Arcade levels: with --autoplay the bot plays them; otherwise arcade level A starts at once (on a "
          "copy of the save)");
    cli.add_flag("--careful", o.careful, "With --autoplay: props from stock only and one revive a level");
    value("--record", g.record, "FILE", "Write a replay of this --driver or --autoplay run");
    value("--replay", g.replay, "FILE", "Play a recording back and check it ends the same (headless)");
    value("--monkey", g.monkey, "SECONDS",
          "Random play for this much game time, checking invariants (headless)");
    try {
        // Convert has to come before Conflicts, which looks at values such as o.level and
        // o.arcadeFrom. After a refusal the options may be half filled, so exitCode must be looked
        // at before they are used.
        cli.parse(argc, argv);
        Convert(g, o, cli);
        Conflicts(o, cli);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would
        // end with code 2. Values are still plain text at this point: "--level x --help" prints
        // the help instead of a refusal.
        r.exitCode = 0;
        r.message = cli.help();
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.message = std::string(e.what()) + "\nRun with --help for the options.";
    } catch (const Refusal& e) {
        r.exitCode = 2;
        r.message = e.what + "\nRun with --help for the options.";
    }
    return r;
}

}  // namespace CommandLine
