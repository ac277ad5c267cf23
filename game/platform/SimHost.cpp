/*
 * Answers host calls by method name: queries return values from the answers struct, while actions
 * log a line, record a number, quit the application or open the video overlay. Install hands the
 * host to the bridge but returns a reference, so the caller can change answers or inspect the
 * recorded calls later.
 */
#include "game/platform/SimHost.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/platform/SimVideoItem.h"

namespace {
// Gives an empty string when the argument is absent or is not a string, so log lines can be built
// from any argument list.
std::string ArgText(const std::vector<eng::HostValue>& args, size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}
}  // namespace

SimHost& SimHost::Install(Answers answers) {
    auto host = std::make_unique<SimHost>(std::move(answers));
    // Taken before the move, which leaves the local pointer null; the object itself stays where it
    // is.
    SimHost& ref = *host;
    eng::HostBridge::Install(std::move(host));
    eng::Log::Info("sim host: installed (channel " + ref.answers.channel + ")");
    return ref;
}

eng::HostValue SimHost::Call(const std::string& method, const std::vector<eng::HostValue>& args) {
    // Recorded before the dispatch, so unknown methods appear in the list too.
    calls.push_back(method);
    if (method == "getChannel") return answers.channel;
    if (method == "getAge") return answers.age;
    if (method == "getReward") return answers.reward;
    if (method == "getStatus") return answers.status;
    if (method == "getAdProj") return answers.adProj;
    if (method == "getPlan") return answers.plan;
    if (method == "openVideo") {
        PlayVideo();
        return {};
    }
    if (method == "changeState") {
        // A missing or non-int first argument is ignored and adds nothing to states.
        if (!args.empty())
            if (const int* n = std::get_if<int>(&args[0])) states.push_back(*n);
        return {};
    }
    if (method == "exit") {
        if (eng::World* w = eng::World::Current()) w->GetService<eng::Application>().Quit();
        return {};
    }
    if (method == "openDialog") {
        eng::Log::Info("sim host: dialog " + ArgText(args, 0) + ": " + ArgText(args, 1));
        return {};
    }
    if (method == "showTip") {
        eng::Log::Info("sim host: tip " + ArgText(args, 0));
        return {};
    }
    if (method == "moreGame" || method == "clickYS" || method == "wuchu" || method == "destroyBanner") {
        eng::Log::Info("sim host: " + method);
        return {};
    }
    eng::Log::Error("sim host: unknown method " + method);
    return {};
}

void SimHost::PlayVideo() {
    eng::World* world = eng::World::Current();
    if (!world) {
        eng::Log::Error("sim host: no world to show the video in");
        return;
    }
    SimVideoItem::Open(*world, answers.videoSeconds);
}
