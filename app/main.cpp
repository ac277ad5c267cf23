/*
 * Parses the command line and hands control to the one runner that fits; its result is the exit
 * status.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Runners.h"
#include "app/driver/Tools.h"

int main(int argc, char** argv) {
    const CommandLine::Result line = CommandLine::Parse(argc, argv);
    // An exit code set by the parser ends the program here, with the message on standard output
    // only for 0.
    if (line.exitCode) {
        std::fprintf(*line.exitCode == 0 ? stdout : stderr, "%s\n", line.message.c_str());
        return *line.exitCode;
    }
    const AppOptions& o = line.options;
#ifdef __EMSCRIPTEN__
    return RunBrowser(o);
#endif
    // The order decides when several modes are given: a replay wins over autoplay, and the desktop
    // game is the fallback.
    if (!o.replay.empty()) return RunReplay(o);
    if (o.autoplay) return RunAutoplay(o);
    if (o.monkeySeconds > 0) return RunMonkey(o);
    if (o.driver) return RunDriverWithShots(o);
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o);
    return RunDesktop(o);
}
