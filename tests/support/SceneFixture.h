/*
 * Gives a test its own world and a headless loop that advances it, while log lines are diverted
 * into two lists the test can search. Pointer input is fed to the world's own service, between the
 * frames that are stepped. The sink is global and points into the fixture, so the destructor
 * replaces it before the lists die.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

// A fresh World per test, stepped at 1/60 s, with pointer helpers and a log capture.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() : world(std::make_unique<eng::World>()), loop(*world) {
        // Installed after the world is built, so lines from its construction go to the earlier
        // sink.
        previousSink = eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
            (level == eng::LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    ~SceneFixture() override {
        // The world goes first: what it logs while shutting down still lands in the lists.
        world.reset();
        eng::Log::SetSink(std::move(previousSink));
    }

    void Step(int frames = 1) { loop.Step(frames); }
    void RunSeconds(double s) { loop.RunSeconds(s); }
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds) {
        return loop.RunUntil(pred, maxSeconds);
    }

    eng::Input& GetInput() { return world->GetService<eng::Input>(); }
    // Press and release at a screen point (pixels, origin bottom-left), one frame apart.
    void Tap(const eng::Vec2& p) {
        GetInput().FeedPointerDown(p);
        Step();
        GetInput().FeedPointerUp(p);
        Step();
    }

    bool LoggedInfo(const std::string& line) const { return Contains(infos, line); }
    bool LoggedError(const std::string& line) const { return Contains(errors, line); }

    std::unique_ptr<eng::World> world;
    eng::HeadlessLoop loop;
    std::vector<std::string> infos;
    std::vector<std::string> errors;

private:
    static bool Contains(const std::vector<std::string>& lines, const std::string& needle) {
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    eng::Log::Sink previousSink;
};
