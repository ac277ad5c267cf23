/*
 * Answers the game's questions about the host and forwards its requests, through static methods
 * that work on the one registered instance. Host() is the common gate: it gives null in test mode,
 * and then no call goes out. A getter asks the host and keeps the answer in the instance, which
 * serves as the reply when no host is there or the answer has the wrong type. Video rewards travel
 * through rewardEvent, whose listener openVideo replaces on each request.
 */
#include "game/platform/Constant.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/platform/LocalizationManager.h"

Constant* Constant::instance = nullptr;

namespace {
using eng::HostValue;

// The type must match exactly: a host value holding another alternative gives `fallback`, with no
// conversion and no log line.
template <class T>
T As(const HostValue& v, T fallback) {
    if (const T* x = std::get_if<T>(&v)) return *x;
    return fallback;
}

std::string Bool(bool b) {
    return b ? "True" : "False";
}

// What the bridge says about every call is for development: a player's log stays quiet.
void Chatter(const std::string& line) {
    if (Constant::Debug()) eng::Log::Info(line);
}
}  // namespace

void Constant::Awake() {
    if (debug) eng::Log::Info("Constant Start");
    // The first component to wake becomes the bridge; a later one leaves it in place, and
    // OnDestroy of that later one changes nothing.
    if (!instance) instance = this;
}

void Constant::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The string tables go with the bridge whose channel chose their language; the next use reads the
    // stored language again.
    LocalizationManager::ResetForLaunch();
}

bool Constant::Debug() {
    return !instance || instance->debug;
}

bool Constant::Testing() {
    // No instance counts as test mode. The methods below rely on this: once Testing() is false,
    // `instance` is not null and can be used without another check.
    return !instance || instance->isTest;
}

eng::HostBridge* Constant::Host() {
    return Testing() ? nullptr : eng::HostBridge::Current();
}

void Constant::androidJni(const std::string& name) {
    if (eng::HostBridge* h = Host()) h->Call(name, {});
}

int Constant::getStatus() {
    // Logged before the host is asked, so the line shows the value held so far, not the answer
    // about to come. The other getters do the same.
    Chatter("getStatus" + std::to_string(instance ? instance->nStatus : 0));
    if (Testing()) return 0;
    // The current value is also the fallback, so an answer of the wrong type leaves the last good
    // one in place.
    if (eng::HostBridge* h = Host()) instance->nStatus = As<int>(h->Call("getStatus", {}), instance->nStatus);
    return instance->nStatus;
}

bool Constant::getAdProj() {
    Chatter("getAdProj" + Bool(instance ? instance->bAdProj : true));
    if (Testing()) return false;
    if (eng::HostBridge* h = Host())
        instance->bAdProj = As<bool>(h->Call("getAdProj", {}), instance->bAdProj);
    return instance->bAdProj;
}

bool Constant::getReward() {
    Chatter("getReward：" + Bool(instance ? instance->bReward : true));
    if (Testing()) return false;
    if (eng::HostBridge* h = Host())
        instance->bReward = As<bool>(h->Call("getReward", {}), instance->bReward);
    return instance->bReward;
}

std::string Constant::getChannel() {
    Chatter("getChannel：" + (instance ? instance->sChannel : std::string("xiaomi")));
    // "none" is a channel of its own to the callers: Health skips its screen for it, and
    // ChannelLanguage gives "zh".
    if (Testing()) return "none";
    if (eng::HostBridge* h = Host())
        instance->sChannel = As<std::string>(h->Call("getChannel", {}), instance->sChannel);
    return instance->sChannel;
}

int Constant::getAge() {
    Chatter("getAge：" + std::to_string(instance ? instance->nAge : 8));
    if (Testing()) return 18;
    if (eng::HostBridge* h = Host()) instance->nAge = As<int>(h->Call("getAge", {}), instance->nAge);
    return instance->nAge;
}

int Constant::getPlan() {
    Chatter("getPlan" + std::to_string(instance ? instance->nPlan : 0));
    if (Testing()) return 0;
    if (eng::HostBridge* h = Host()) instance->nPlan = As<int>(h->Call("getPlan", {}), instance->nPlan);
    return instance->nPlan;
}

void Constant::exit() {
    Chatter("exit");
    if (Testing()) {
        // Test mode has no host to close the game, so the application quits itself, provided a
        // world exists.
        if (eng::World* w = eng::World::Current()) w->GetService<eng::Application>().Quit();
        return;
    }
    androidJni("exit");
}

void Constant::moreGame() {
    Chatter("moreGame");
    androidJni("moreGame");
}

void Constant::clickYS() {
    if (Testing()) return;
    Chatter("clickYS");
    androidJni("clickYS");
}

void Constant::clickKF() {
    if (Testing()) return;
    Chatter("clickKF");
    // The title is looked up at click time and so follows the language in use.
    if (eng::HostBridge* h = Host())
        h->Call("openDialog", {LocalizationManager::Text("host.service_title"), instance->serviceEmail});
}

void Constant::showTip(const std::string& s) {
    if (Testing()) return;
    Chatter("showTip：" + s);
    if (eng::HostBridge* h = Host()) h->Call("showTip", {s});
}

void Constant::wuchu() {
    if (Testing()) return;
    Chatter("wuchu");
    androidJni("wuchu");
}

void Constant::HideBanner() {
    if (Testing()) return;
    Chatter("HideBanner");
    androidJni("destroyBanner");
}

void Constant::changeState(int num) {
    Chatter("changeState" + std::to_string(num));
    // Host() is null in test mode, so there the call is logged but not sent.
    if (eng::HostBridge* h = Host()) h->Call("changeState", {num});
}

void Constant::openVideo(std::function<void()> call) {
    Chatter("openVideo");
    if (!instance) {
        if (call) call();  // no bridge in this scene: nothing can report a watch, so grant it
        return;
    }
    // Clearing comes first, so a reward goes to the latest request and not to an earlier one whose
    // video was never finished. It also has to precede the host call, in case the answer arrives
    // during it. An empty `call` still clears the old listener.
    instance->rewardEvent.RemoveAllListeners();
    if (call) instance->rewardEvent.AddListener(std::move(call));
    if (eng::HostBridge* h = Host()) {
        h->Call("openVideo", {});
        return;
    }
    // Reached in test mode or with no host; `call` then runs before openVideo returns, so a caller
    // must be ready for that.
    instance->rewardEvent.Invoke();
}
