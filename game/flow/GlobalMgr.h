#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

enum class AnalyticType : int32_t { Guide = 0, Click = 1, Level = 2, Video = 3 };
// Values name the falling objects of the arcade mode.
enum class Arcade_FallType : int32_t { 金元宝 = 0, 随机石块 = 1 };
// Which mode a fresh player starts in.
enum class FirstGameMode : int32_t { 正常模式 = 0, 娱乐模式 = 1 };

using AnalyticValue = std::variant<int, std::string>;
using AnalyticData = std::map<std::string, AnalyticValue>;

// Build-wide switches and the analytics hook.
class GlobalMgr : public eng::Component {
public:
    static GlobalMgr* Instance;
    static bool AnalyticFirst;
    static bool AnalyticArcade;

    bool vitalitySystem = true;
    Arcade_FallType arcedeFall = Arcade_FallType::随机石块;
    FirstGameMode firstMode = FirstGameMode::正常模式;
    // Every report, as it is made (nothing else receives them in this build; tests listen here).
    eng::Signal<AnalyticType, const AnalyticData&> reported;

    void Awake() override;
    void OnDestroy() override;

    static bool VitalitySystem();
    static Arcade_FallType ArcedeFall();
    static FirstGameMode FirstMode();
    static int ArcadeUnlockLevel();
    static bool FirstArcadeMode();
    // This build targets no analytics platform: the first call logs once, nothing is sent anywhere.
    static void ReportAnalytics(AnalyticType type, const AnalyticData& data);
};
