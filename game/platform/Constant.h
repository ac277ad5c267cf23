#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/host/HostBridge.h"

// The one bridge to the host activity. Every request is a call of a named host method; the only answer
// that comes back later (a rewarded video watched to the end) reaches RewardNode. Three cases decide
// each call: test mode (no host calls; videos are granted at once), a host present (a phone, or the
// desktop's simulated host), and no host at all (stored answers; videos granted at once).
class Constant : public eng::Component {
public:
    static Constant* instance;

    bool isTest = true;
    bool debug = true;  // the build's development switch: the bridge logs every call
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel = "xiaomi";
    int nAge = 8;
    std::string serviceEmail = "service@meldheap.example";
    // A build setting: the settings popup offers the language on every channel, not only on "hw".
    bool languageOnEveryChannel = false;
    eng::Signal<> rewardEvent;

    void Awake() override;
    void OnDestroy() override;

    static int getStatus();
    static bool getAdProj();
    static bool getReward();
    static std::string getChannel();
    static int getAge();
    static int getPlan();
    static void exit();
    static void moreGame();
    static void clickYS();
    static void clickKF();
    static void openVideo(std::function<void()> call);
    static void changeState(int num);
    static void showTip(const std::string& s);
    static void wuchu();
    static void HideBanner();
    static void androidJni(const std::string& name);

    // The development switch of the bridge in use (on without one).
    static bool Debug();
    // The host in use when not in test mode; null off the phone.
    static eng::HostBridge* Host();

private:
    static bool Testing();
};
