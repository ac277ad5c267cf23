#include "game/meta/VitalityMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/ui/CanvasMgr.h"

VitalityMgr* VitalityMgr::Instance = nullptr;

namespace {

void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

std::string TimeText(const eng::DateTime& t) {
    return t.ToString(eng::CurrentCulture());
}

// Far past any interval: a start stamped thousands of years off still counts as every interval passed,
// and its whole seconds and minutes stay in the range of an int.
constexpr double kMostElapsedSeconds = 1e9;

// Elapsed seconds between the interval's start and now, either way round.
double Elapsed(const eng::DateTime& from) {
    return std::min(std::fabs(eng::Clock::Now().TotalSecondsSince(from)), kMostElapsedSeconds);
}

}  // namespace

void VitalityMgr::Awake() {
    Instance = this;
}

void VitalityMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

VitalityData VitalityMgr::Load(const eng::DateTime& now) {
    VitalityData d;
    const eng::PrefStore& store = eng::PrefStore::Current();
    if (!store.HasKey(kKey)) {
        d.lastTimer = TimeText(now);
        return d;
    }
    // A record that cannot be read whole keeps what could be read; the rest takes the defaults.
    eng::Json::TryParse(store.GetString(kKey), kKey, d);
    d.vitality = eng::ClampLoaded(d.vitality, 0, kMaxVitality, std::string(kKey) + ".vitality");
    eng::DateTime last;
    if (!eng::DateTime::TryParse(d.lastTimer, last)) {
        eng::Log::Error(std::string(kKey) + ": lastTimer \"" + d.lastTimer +
                        "\" is not a date and time; the interval starts now");
        d.lastTimer = TimeText(now);
    }
    return d;
}

void VitalityMgr::Start() {
    ShowTimer(false);
    running_ = false;
    SetActive(vitalityInfo, GlobalMgr::VitalitySystem());
    if (minutes < 1) {
        eng::Log::Error("VitalityMgr: an interval of " + std::to_string(minutes) + " minutes; using 15");
        minutes = 15;
    }
    const eng::DateTime now = eng::Clock::Now();
    data = Load(now);
    if (!eng::DateTime::TryParse(data.lastTimer, lastTime_)) lastTime_ = now;
    if (data.vitality >= kRegenCap) return;
    // Intervals that ended while the game was closed, stored as one change: a kill between two of them
    // would leave a point counted with its interval still to run, and the next start would count it again.
    eng::PrefStore::Transaction catchUp;
    // The loop ends at the cap at the latest.
    while (GetSubMinutes() >= minutes && data.vitality < kRegenCap) {
        SetVitality(eng::SaturatingAdd(data.vitality, 1));
        SetLastTime(lastTime_.AddMinutes(minutes));
        if (data.vitality >= kRegenCap) SetLastTime(eng::Clock::Now());
    }
    if (data.vitality < kRegenCap) {
        StartCountdown();
        Save();
    }
}

int VitalityMgr::Vitality() {
    return Instance ? Instance->data.vitality : kRegenCap;
}

void VitalityMgr::SetVitality(int value) {
    VitalityMgr* v = Instance;
    if (!v) return;
    v->data.vitality = std::clamp(value, 0, kMaxVitality);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_Vitality();
    v->Save();
}

bool VitalityMgr::CheckVitality() {
    if (!GlobalMgr::VitalitySystem() || !GameMgr::CompareMode(GAME_MODE::LEVEL)) return true;
    return Vitality() > 0;
}

void VitalityMgr::UseVitality(int count) {
    VitalityMgr* v = Instance;
    if (!v || !GlobalMgr::VitalitySystem()) return;
    v->data.vitality = std::clamp(eng::SaturatingAdd(v->data.vitality, -std::max(count, 0)), 0, kMaxVitality);
    // Spending while regenerating keeps the interval; spending from full starts one now.
    if (v->data.vitality < kRegenCap && !v->running_) {
        v->SetLastTime(eng::Clock::Now());
        v->StartCountdown();
    }
    v->Save();
}

void VitalityMgr::ShowVitalityReward() {
    if (VitalityMgr* v = Instance) {
        const bool arcade = DataMgr::Level_Unlocks() > GlobalMgr::ArcadeUnlockLevel();
        SetActive(v->arcadeButton, arcade);
        SetActive(v->vitalityDesc, arcade);
    }
    PopupMgr::Show(GAME_POPUP::VITALITY, false);
}

int VitalityMgr::GetSubMinutes() const {
    return static_cast<int>(Elapsed(lastTime_) / 60);
}

int VitalityMgr::GetSubSecond() const {
    return minutes * 60 - static_cast<int>(Elapsed(lastTime_));
}

void VitalityMgr::StartCountdown() {
    StopTask(countdown_);
    countdown_ = StartTask(Countdown());
}

eng::Task VitalityMgr::Countdown() {
    running_ = true;
    ShowTimer(true);
    for (;;) {
        if (GetSubMinutes() >= minutes) {
            ShowTimer(false);
            running_ = false;
            CompleteInterval();
            co_return;
        }
        if (textVitalityTime) textVitalityTime->SetText(GameMgr::GetTimeFormat(GetSubSecond()));
        co_await eng::WaitRealtime{1};
    }
}

void VitalityMgr::CompleteInterval() {
    if (GameMgr::GameDebug()) eng::Log::Info("体力值 +1");
    // The point and the next interval's start go together, as at start-up.
    eng::PrefStore::Transaction interval;
    SetVitality(eng::SaturatingAdd(data.vitality, 1));
    if (data.vitality < kRegenCap && !running_) {
        SetLastTime(eng::Clock::Now());
        StartCountdown();
    }
    Save();
}

void VitalityMgr::SetLastTime(const eng::DateTime& t) {
    data.lastTimer = TimeText(t);
    // What a restart reads back: the text holds whole seconds.
    if (!eng::DateTime::TryParse(data.lastTimer, lastTime_)) lastTime_ = t;
}

void VitalityMgr::Save() const {
    eng::PrefStore::Current().SetString(kKey, eng::Json::Dump(data));
}

void VitalityMgr::ShowTimer(bool on) {
    SetActive(vitalityTimer, on);
}
