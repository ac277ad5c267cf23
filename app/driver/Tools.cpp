/*
 * Runs the game without a window in four ways: driven by commands on standard input, played by a
 * bot, replayed from a recording, or pressed at random. Each run configures the process first,
 * then builds a Session and hands it to the object that steers it. Recorded runs and the bot share
 * a seed and a simulated clock, and Recording passes the commands they issue to the recorder. The
 * result becomes the exit status.
 */
#include "app/driver/Tools.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/GameApp.h"
#include "app/driver/ArcadeBot.h"
#include "app/driver/AutoPlayer.h"
#include "app/driver/Driver.h"
#include "app/driver/Monkey.h"
#include "app/driver/Replay.h"
#include "app/driver/Session.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TerminationSignal.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"

namespace {

// Logs go to standard error: standard output carries the protocol and the reports.
void LogToStderr() {
    // A string_view need not end in a zero byte, so the length goes along as the precision, which
    // must be an int.
    eng::Log::SetSink([](eng::LogLevel level, std::string_view line) {
        std::fprintf(stderr, "%s%.*s\n", level == eng::LogLevel::Error ? "[error] " : "[info] ",
                     static_cast<int>(line.size()), line.data());
    });
}

// A recording needs a seed and a clock to repeat: pick them now when the command line gave none.
AppOptions Deterministic(AppOptions o, int64_t& clockStart) {
    // A seed from the command line is kept. Afterwards o.seed is set, which lets callers
    // dereference it.
    if (!o.seed) o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    clockStart = eng::Clock::Now().ToUnixMilliseconds();
    return o;
}

// Holds the recorder for one run; a null recorder means nothing is being recorded. Callers must
// test it before they hook up commands, while End can be called either way.
struct Recording {
    std::unique_ptr<Recorder> recorder;
    void Begin(const AppOptions& o, int64_t clockStart, Session& s) {
        if (o.record.empty()) return;
        recorder = std::make_unique<Recorder>();
        // If the file cannot be opened, the recorder is dropped and the run goes on unrecorded.
        if (!recorder->Open(o.record, o, clockStart)) {
            recorder.reset();
            return;
        }
        recorder->Attach(s);
    }
    void End(Session& s) {
        if (recorder) recorder->Finish(s);
    }
};

// Plays the arcade levels from arcadeFrom to arcadeTo, both included, and returns 0 only if every
// level played was won. With three played and two won, one of them after a revive, it reports 2 of
// 3 won, 1 without a revive, and returns 1. o.seed must be set.
int PlayArcade(Session& session, const AppOptions& o, bool careful, Recording& rec) {
    ArcadeBot bot(session, *o.seed);
    bot.generous = !careful;
    if (rec.recorder) bot.OnCommand([&](uint64_t f, const std::string& l) { rec.recorder->Action(f, l); });
    int won = 0, played = 0, clean = 0;
    for (int level = o.arcadeFrom; level <= o.arcadeTo; ++level) {
        const ArcadeBot::Result r = bot.Play(level);
        std::printf("%s\n", ArcadeBot::Describe(r).c_str());
        // Flushed per level so that each result appears at once, even through a pipe.
        std::fflush(stdout);
        ++played;
        won += r.won ? 1 : 0;
        clean += r.won && r.revives == 0 ? 1 : 0;
    }
    std::printf("summary: %d of %d arcade levels won, %d without a revive (seed %llu)\n", won, played, clean,
                static_cast<unsigned long long>(*o.seed));
    return won == played ? 0 : 1;
}

}  // namespace

// Serves commands from standard input until the driver stops, then suspends the game and closes
// the recording. The driver's status is returned.
int RunDriver(const AppOptions& in, Driver::Shooter shooter) {
    LogToStderr();
    int64_t clockStart = 0;
    // Without a recording the options stay as given: no seed is filled in and the session keeps
    // its own clock.
    const AppOptions o = in.record.empty() ? in : Deterministic(in, clockStart);
    GameApp::ConfigureProcess(o);
    Recording rec;
    if (!o.record.empty()) rec.recorder = std::make_unique<Recorder>();
    // The recording is opened before the session exists and attached once it does, which is why
    // Recording::Begin is not used here.
    if (rec.recorder && !rec.recorder->Open(o.record, o, clockStart)) rec.recorder.reset();
    Session session(o);
    if (rec.recorder) {
        session.UseSimulatedClock(clockStart);
        rec.recorder->Attach(session);
    }
    Driver driver(session, std::move(shooter));
    // The callback holds rec by reference; rec is declared before the driver and so outlives it.
    if (rec.recorder) driver.onAction = [&](uint64_t f, const std::string& l) { rec.recorder->Action(f, l); };
    eng::TerminationSignal::Install();
    const int status = driver.Run(std::cin, std::cout);
    // Input closed, `quit`, or a signal: what must survive is written before the game goes.
    session.World().GetService<eng::Application>().Suspend();
    // Comes after Suspend, so the recorder finishes on the state that Suspend leaves behind.
    rec.End(session);
    return status;
}

// Lets the bot play a range of levels and returns 0 only if all were won. A seed and a start time
// are always fixed, recorded or not.
int RunAutoplay(const AppOptions& in) {
    LogToStderr();
    int64_t clockStart = 0;
    const AppOptions o = Deterministic(in, clockStart);
    GameApp::ConfigureProcess(o, GameApp::Save::Scratch);  // never the player's save
    // The bot starts every level itself, from the menu.
    AppOptions atMenu = o;
    // Only the session's copy loses its start level; o keeps the ranges for the loops below. The
    // recording gets the copy too, so its options also name no start level.
    atMenu.level = 0;
    atMenu.challenge = false;
    atMenu.arcadeFrom = atMenu.arcadeTo = 0;
    Session session(atMenu);
    session.UseSimulatedClock(clockStart);
    Recording rec;
    rec.Begin(atMenu, clockStart, session);
    session.Step(5);
    // An arcade range takes precedence: the normal levels are then not played.
    if (o.arcadeFrom > 0) {
        const int status = PlayArcade(session, o, in.careful, rec);
        rec.End(session);
        return status;
    }
    AutoPlayer bot(session, *o.seed);
    bot.generous = !in.careful;
    // Without this hook the bot's commands would not reach the recorder.
    if (rec.recorder) bot.OnCommand([&](uint64_t f, const std::string& l) { rec.recorder->Action(f, l); });
    int won = 0, played = 0;
    for (int level = o.levelFrom; level <= o.levelTo; ++level) {
        const AutoPlayer::Result r = bot.Play(level, o.challenge);
        std::printf("%s\n", AutoPlayer::Describe(r).c_str());
        std::fflush(stdout);
        ++played;
        won += r.won ? 1 : 0;
    }
    std::printf("summary: %d of %d won (seed %llu)\n", won, played, static_cast<unsigned long long>(*o.seed));
    std::printf("props gained: %s\n", bot.GainSummary().c_str());
    rec.End(session);
    return won == played ? 0 : 1;
}

// Plays a recording back and compares the end state: 0 for a match, 1 for a mismatch, 2 if the
// file cannot be loaded.
int RunReplay(const AppOptions& in) {
    LogToStderr();
    Replayer replay;
    std::string error;
    if (!replay.Load(in.replay, error)) {
        eng::Log::Error("--replay: " + error);
        return 2;
    }
    AppOptions o = replay.Options();
    GameApp::ConfigureProcess(o, GameApp::Save::Scratch);
    // The recorded preferences go in after the scratch save is chosen and before the session is
    // built on them.
    replay.RestorePrefs();
    Session session(o);
    session.UseSimulatedClock(replay.ClockStartMs());
    std::string mismatch;
    const bool same = replay.Play(session, mismatch);
    std::printf("%s\n", same ? "replay: the final state matches the recording"
                             : ("replay: MISMATCH\n" + mismatch).c_str());
    return same ? 0 : 1;
}

// Presses at random for monkeySeconds and returns 0 if the run succeeds.
int RunMonkey(const AppOptions& in) {
    LogToStderr();
    AppOptions o = in;
    // The default seed is a constant, unlike the time-based one that Deterministic picks.
    if (!o.seed) o.seed = 1;
    GameApp::ConfigureProcess(o, GameApp::Save::Scratch);
    Session session(o);
    session.UseSimulatedClock(eng::Clock::Now().ToUnixMilliseconds());
    Monkey monkey(session, *o.seed);
    return monkey.Run(o.monkeySeconds) ? 0 : 1;
}
