#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    std::string dataDir;  // empty: the user's data folder
    std::optional<uint64_t> seed;
    bool headless = false;
    std::string screenshot;    // write one frame and exit
    int frames = 60;           // frames to run headless, or before the screenshot when framesGiven
    bool framesGiven = false;  // without it a screenshot waits for the loading screen to end
    std::string lang;          // "zh", "en" or empty
    int64_t clockOffset = 0;   // minutes
    int width = 540, height = 960;
    int quitAfter = 0;  // in a window: close after this many frames (start-up timing); 0: when closed
    int level = 0;
    bool challenge = false;
    std::string host;       // "sim" for the simulated phone host
    bool debug = false;     // --debug: the development log lines and the development reset
    bool driver = false;    // commands on standard input, JSON lines out
    bool autoplay = false;  // the bot plays `levels`
    int levelFrom = 1, levelTo = 1;
    bool careful = false;              // the bot watches no videos: a balancing run
    int arcadeFrom = 0, arcadeTo = 0;  // arcade levels: the bot plays them, or the game starts the first
    std::string record;                // write a replay here
    std::string replay;                // play this recording back
    double monkeySeconds = 0;          // random play with invariant checks
};
