#pragma once

#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

// What the simulated host answers, and how long its videos play.
struct SimHostAnswers {
    std::string channel = "xiaomi";
    int age = 8;
    bool reward = true;
    int status = 0;
    bool adProj = true;
    int plan = 0;
    float videoSeconds = 3;
};

// A desktop stand-in for the phone's host activity, so a desktop build can run as a phone build
// would: it answers the queries from its settings, and a rewarded video is a 3 s full-screen overlay
// with a countdown and a skip button. Only a video watched to the end sends "RewardSuccess" to the
// RewardNode object; a skipped one sends nothing.
class SimHost : public eng::HostBridge {
public:
    using Answers = SimHostAnswers;

    explicit SimHost(Answers answers = {}) : answers(std::move(answers)) {}

    eng::HostValue Call(const std::string& method, const std::vector<eng::HostValue>& args) override;

    // Makes a simulated host the current one (the bridge owns it) and returns it.
    static SimHost& Install(Answers answers = {});

    Answers answers;
    std::vector<std::string> calls;  // every method called, in order
    std::vector<int> states;         // the numbers passed to "changeState"

private:
    void PlayVideo();
};
