#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "app/AppOptions.h"
#include "app/Runners.h"
#include "app/driver/Tools.h"

int main(int argc, char** argv) {
    CLI::App cli{"meldheap: pour mahjong tiles into a heap, tap them into the slot bar, clear melds."};
    AppOptions o;
    std::string window;
    std::string seed;
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: ~/.local/share/meldheap)");
    cli.add_option("--seed", seed, "Seed of every random decision, for a game that repeats exactly");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--screenshot", o.screenshot, "Render one frame to this PNG file and exit");
    cli.add_option("--frames", o.frames, "Frames to run before the screenshot, or headless")
        ->check(CLI::PositiveNumber);
    cli.add_option("--lang", o.lang, "Interface language: zh or en")->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--clock-offset", o.clockOffset, "Move the device clock by this many minutes");
    cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
    cli.add_option("--level", o.level, "Start this level at once, as a player who has unlocked it")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--challenge", o.challenge, "Start a daily challenge at once");
    cli.add_option("--host", o.host, "Host to talk to: sim (a simulated phone host on the desktop)")
        ->check(CLI::IsMember({"sim"}));
    cli.add_flag("--driver", o.driver,
                 "With --headless: read commands on standard input, answer in JSON lines");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play --levels");
    std::string levels = "1-1";
    cli.add_option("--levels", levels, "Levels for --autoplay, A-B");
    std::string arcade;
    cli.add_option(
        "--arcade", arcade,
        "Arcade levels A-B: with --autoplay the bot plays them; otherwise arcade level A starts at once");
    cli.add_flag("--careful", o.careful,
                 "With --autoplay: props from stock only and one revive a level, as a balancing run");
    cli.add_option("--record", o.record, "Write a replay of this run to FILE");
    cli.add_option("--replay", o.replay, "Play a recorded run back and check it ends the same")
        ->check(CLI::ExistingFile);
    cli.add_option("--monkey", o.monkeySeconds, "With --headless: random play for SECONDS of game time")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    {
        std::smatch m;
        if (!std::regex_match(levels, m, std::regex(R"((\d{1,5})(?:-(\d{1,5}))?)"))) {
            std::fprintf(stderr, "--levels: expected A-B such as 1-25, got '%s'\n", levels.c_str());
            return 2;
        }
        o.levelFrom = std::stoi(m[1]);
        o.levelTo = m[2].matched ? std::stoi(m[2]) : o.levelFrom;
        if (o.levelFrom < 1 || o.levelTo < o.levelFrom) {
            std::fprintf(stderr, "--levels: A must be at least 1 and B at least A\n");
            return 2;
        }
    }

    if (!arcade.empty()) {
        std::smatch m;
        if (!std::regex_match(arcade, m, std::regex(R"((\d{1,4})(?:-(\d{1,4}))?)"))) {
            std::fprintf(stderr, "--arcade: expected A-B such as 1-15, got '%s'\n", arcade.c_str());
            return 2;
        }
        o.arcadeFrom = std::stoi(m[1]);
        o.arcadeTo = m[2].matched ? std::stoi(m[2]) : o.arcadeFrom;
        if (o.arcadeFrom < 1 || o.arcadeTo < o.arcadeFrom) {
            std::fprintf(stderr, "--arcade: A must be at least 1 and B at least A\n");
            return 2;
        }
        // One start at a time: a level, a challenge or the arcade.
        if (o.level > 0 || o.challenge || cli.count("--levels") > 0) {
            std::fprintf(stderr, "--arcade cannot be used with --level, --levels or --challenge\n");
            return 2;
        }
    }

    if (!seed.empty()) {
        try {
            o.seed = std::stoull(seed);
        } catch (const std::exception&) {
            std::fprintf(stderr, "--seed: '%s' is not a whole number\n", seed.c_str());
            return 2;
        }
    }
    if (!window.empty()) {
        std::smatch m;
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "--window: expected WxH such as 540x960, got '%s'\n", window.c_str());
            return 2;
        }
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
    } else if (!o.screenshot.empty()) {
        o.width = 1080;
        o.height = 1920;
    }
    if (!o.replay.empty()) return RunReplay(o);
    if (o.autoplay) return RunAutoplay(o);
    if (o.monkeySeconds > 0) return RunMonkey(o);
    if (o.driver) return RunDriver(o);
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o);
    return RunDesktop(o);
}
