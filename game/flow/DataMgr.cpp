/*
 * Serves the player's saved counters and switches through static accessors over the current
 * preference store. The plain switches are read from the store on each call, while the counters
 * and the remaining flags pass through one shared set of caches that is filled on first read. A
 * setter corrects its value, updates the cache and the store together, and in some cases then
 * tells the mission, rank, prop or score views. SetStoredInt sends a write by key through the same
 * setters, so a cache cannot fall behind the store. After the store is replaced, ResetForLaunch
 * has to run before the getters can be relied on.
 */
#include "game/flow/DataMgr.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/RankMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CanvasMgr.h"

const std::string DataMgr::GameVersion = "1.7.0";

namespace {

eng::PrefStore& Store() {
    return eng::PrefStore::Current();
}

// A property cached in memory once read: the store is read while the cache is below `threshold`. A
// stored value outside lo..hi is held to them with a line (a flag outside 0..1 is only told).
struct Cached {
    const char* key;
    int fallback;
    // Marks the value as not read yet. It must lie below threshold, or Forget would leave Get
    // answering from memory.
    int sentinel;
    int threshold;
    int lo;
    int hi;
    int value;
    bool flag = false;

    // Reads the store at most once between two calls of Forget: whatever is loaded ends up at or
    // above threshold, so the next call returns at the first line. Get does not itself write a
    // corrected value back to the store.
    int Get() {
        if (value >= threshold) return value;
        const int stored = Store().GetInt(key, fallback);
        if (flag) {
            // Any value but 1 reads false; one that is no flag at all is told.
            if (stored < 0 || stored > 1) LogOddFlag(stored);
            value = stored == 1 ? 1 : 0;
        } else {
            value = eng::ClampLoaded(stored, lo, hi, key);
        }
        return value;
    }
    void LogOddFlag(int stored) const {
        eng::Log::Error(std::string(key) + ": " + std::to_string(stored) +
                        " is neither 0 nor 1; reading false");
    }
    // Takes v as it is, with no bounds check, so callers must bring it into range first. A value
    // below threshold would count as unread, and the next Get would go back to the store.
    void Set(int v) {
        value = v;
        Store().SetInt(key, v);
    }
    void Forget() { value = sentinel; }
};

constexpr int kMax = INT_MAX;

// Fills the fields in order: sentinel -1, threshold 0, bounds 0..1, initial value -1. Both 0 and 1
// therefore count as already read.
Cached Flag(const char* key, int fallback) {
    return {key, fallback, -1, 0, 0, 1, -1, true};
}

struct Caches {
    Cached giftReceived = Flag("GiftReceived", 0);
    Cached totalStars{"TotalStars", 0, -1, 0, 0, kMax, -1};
    // Level numbers begin at 1, so here 0 can mean unread and the threshold is 1.
    Cached levelUnlocks{"LevelUnlocks", 1, 0, 1, 1, kMax, 0};
    Cached level{"Level", 1, 0, 1, 1, kMax, 0};
    // The array is zero-based while the keys and PropCount count from 1. A player with no stored
    // count starts with one of each prop.
    Cached props[4] = {{"Prop1_Count", 1, -1, 0, 0, kMax, -1},
                       {"Prop2_Count", 1, -1, 0, 0, kMax, -1},
                       {"Prop3_Count", 1, -1, 0, 0, kMax, -1},
                       {"Prop4_Count", 1, -1, 0, 0, kMax, -1}};
    Cached rewarded{"RewardedCount", 0, -1, 0, 0, kMax, -1};
    Cached completed{"CompletedCount", 0, -1, 0, 0, kMax, -1};
    Cached firstReceived = Flag("FirstReceived", 0);
    Cached arcadeUnlock = Flag("ArcadeUnlock", 0);
    // Unread is -1 as with the counters, but the lower bound is 1, so a stored 0 is loaded as
    // stage 1.
    Cached arcadeLevel{"ArcadeLevel", 1, -1, 0, 1, kMax, -1};
    Cached arcadeGuide = Flag("ArcadeGuide", 1);
    int gameScores = 0;
    int levelLv = 0;

    // A new Cached member must be added to this list too, or its old value would outlive a change
    // of store.
    void ForgetAll() {
        for (Cached* c :
             {&giftReceived, &totalStars, &levelUnlocks, &level, &props[0], &props[1], &props[2], &props[3],
              &rewarded, &completed, &firstReceived, &arcadeUnlock, &arcadeLevel, &arcadeGuide})
            c->Forget();
        gameScores = 0;
        levelLv = 0;
    }
};

// Built on the first call, so the order in which static objects of other source files are set up
// does not matter.
Caches& C() {
    static Caches caches;
    return caches;
}

bool ReadFlag(const char* key, int fallback) {
    return Store().GetInt(key, fallback) == 1;
}
void WriteFlag(const char* key, bool on) {
    Store().SetInt(key, on ? 1 : 0);
}

// The video and level counters drive a daily mission each and the achievements. Called inside the
// counter's transaction, so the count and the progress it makes land together.
void TellMissions(int dailyMission) {
    MissionMgr* m = MissionMgr::Instance;
    if (!m) return;
    m->Update_Achievement();
    m->Set_DailyMissionProgress(dailyMission);
}

}  // namespace

bool DataMgr::Music() {
    return ReadFlag("Music", 1);
}
void DataMgr::SetMusic(bool on) {
    WriteFlag("Music", on);
    // Mute takes the opposite sense of the switch, hence the negation.
    SoundMgr::Mute(!on);
}
bool DataMgr::Sound() {
    return ReadFlag("Sound", 1);
}
void DataMgr::SetSound(bool on) {
    WriteFlag("Sound", on);
}
bool DataMgr::Vibration() {
    return ReadFlag("Vibration", 1);
}
void DataMgr::SetVibration(bool on) {
    WriteFlag("Vibration", on);
}
bool DataMgr::InstalledReward() {
    return ReadFlag("Installed", 0);
}
void DataMgr::SetInstalledReward(bool taken) {
    WriteFlag("Installed", taken);
}
bool DataMgr::CommonUseReward() {
    return ReadFlag("CommonUse", 0);
}
void DataMgr::SetCommonUseReward(bool taken) {
    WriteFlag("CommonUse", taken);
}

// With nothing stored the stage is 0, so GameGuide(1) is true for a new player.
bool DataMgr::GameGuide(int k) {
    return Store().GetInt("GameGuide", 0) == k - 1;
}
// SetGameGuide(1, false) stores 1, which ends stage 1 and at the same time makes GameGuide(2)
// true.
void DataMgr::SetGameGuide(int k, bool pending) {
    Store().SetInt("GameGuide", pending ? k - 1 : k);
}

bool DataMgr::GiftReceived() {
    return C().giftReceived.Get() == 1;
}
void DataMgr::SetGiftReceived(bool v) {
    C().giftReceived.Set(v ? 1 : 0);
}

int DataMgr::TotalStars() {
    return C().totalStars.Get();
}
void DataMgr::SetTotalStars(int v) {
    C().totalStars.Set(std::max(0, v));
}

int DataMgr::Level_Unlocks() {
    return C().levelUnlocks.Get();
}
void DataMgr::SetLevel_Unlocks(int v) {
    C().levelUnlocks.Set(v < 2 ? 1 : v);
    // Runs after the cache has changed, so a rank list that asks for Level_Unlocks gets the new
    // number.
    if (RankMgr::Instance) RankMgr::Instance->Set_LevelRankList();
}

int DataMgr::Level() {
    return C().level.Get();
}
void DataMgr::SetLevel(int v) {
    C().level.Set(v < 2 ? 1 : v);
}

int DataMgr::PropCount(int index) {
    if (index < 1 || index > 4) return 0;
    return C().props[index - 1].Get();
}
// An index outside 1..4 is ignored, and a count below zero is stored as 0: spending a prop at
// count 0 passes -1 and leaves 0.
void DataMgr::SetPropCount(int index, int v) {
    if (index < 1 || index > 4) return;
    C().props[index - 1].Set(std::max(0, v));
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_Prop();
}

int DataMgr::Rewarded_Count() {
    return C().rewarded.Get();
}
void DataMgr::SetRewarded_Count(int v) {
    // Opened before the count is written and held until the function returns, so the mission
    // update falls inside it.
    const eng::PrefStore::Transaction count;
    C().rewarded.Set(std::max(0, v));
    TellMissions(2);
}

int DataMgr::Completed_Count() {
    return C().completed.Get();
}
void DataMgr::SetCompleted_Count(int v) {
    const eng::PrefStore::Transaction count;
    C().completed.Set(std::max(0, v));
    TellMissions(1);
}

bool DataMgr::FirstReceived() {
    return C().firstReceived.Get() == 1;
}
void DataMgr::SetFirstReceived(bool v) {
    C().firstReceived.Set(v ? 1 : 0);
}
bool DataMgr::ArcadeUnlock() {
    return C().arcadeUnlock.Get() == 1;
}
void DataMgr::SetArcadeUnlock(bool v) {
    C().arcadeUnlock.Set(v ? 1 : 0);
}
int DataMgr::ArcadeLevel() {
    return C().arcadeLevel.Get();
}
void DataMgr::SetArcadeLevel(int v) {
    // There is no stage before the first.
    C().arcadeLevel.Set(std::max(1, v));
}
bool DataMgr::ArcadeGuide() {
    return C().arcadeGuide.Get() == 1;
}
void DataMgr::SetArcadeGuide(bool v) {
    C().arcadeGuide.Set(v ? 1 : 0);
}

int DataMgr::Game_Scores() {
    return C().gameScores;
}
// Nothing is stored. The score is kept even when there is no widget to show it.
void DataMgr::SetGame_Scores(int v) {
    C().gameScores = v;
    const GameMgr* game = GameMgr::Instance;
    if (game && game->batter && game->batter->text_Scores)
        game->batter->text_Scores->SetText(std::to_string(v));
}
int DataMgr::Level_Lv() {
    return C().levelLv;
}
void DataMgr::SetLevel_Lv(int v) {
    C().levelLv = v;
}

bool DataMgr::SetStoredInt(std::string_view key, int v) {
    using Setter = void (*)(int);
    // Lambdas without captures convert to plain function pointers, so they can share the table
    // with the setters. For the switches, any number but 1 means off.
    static const std::pair<std::string_view, Setter> kSetters[] = {
        {"Music", [](int x) { SetMusic(x == 1); }},
        {"Sound", [](int x) { SetSound(x == 1); }},
        {"Vibration", [](int x) { SetVibration(x == 1); }},
        {"Installed", [](int x) { SetInstalledReward(x == 1); }},
        {"CommonUse", [](int x) { SetCommonUseReward(x == 1); }},
        {"GiftReceived", [](int x) { SetGiftReceived(x == 1); }},
        {"TotalStars", SetTotalStars},
        {"LevelUnlocks", SetLevel_Unlocks},
        {"Level", SetLevel},
        {"Prop1_Count", [](int x) { SetPropCount(1, x); }},
        {"Prop2_Count", [](int x) { SetPropCount(2, x); }},
        {"Prop3_Count", [](int x) { SetPropCount(3, x); }},
        {"Prop4_Count", [](int x) { SetPropCount(4, x); }},
        {"RewardedCount", SetRewarded_Count},
        {"CompletedCount", SetCompleted_Count},
        {"FirstReceived", [](int x) { SetFirstReceived(x == 1); }},
        {"ArcadeUnlock", [](int x) { SetArcadeUnlock(x == 1); }},
        {"ArcadeLevel", SetArcadeLevel},
        {"ArcadeGuide", [](int x) { SetArcadeGuide(x == 1); }},
    };
    // The setters return nothing, so success is judged by whether the failure count moved. A
    // failed write by one of a setter's side effects counts as well.
    const int failures = Store().WriteFailures();
    const auto it = std::find_if(std::begin(kSetters), std::end(kSetters),
                                 [key](const auto& s) { return s.first == key; });
    // A property's own setter comes before an access option, and the plain store write is left for
    // keys that neither handles, or for an option while AccessMgr has no instance.
    const AccessMgr::Option* access = AccessMgr::Find(key);
    if (it != std::end(kSetters))
        it->second(v);
    else if (access && AccessMgr::Instance)
        AccessMgr::Instance->Set(access->id, v);  // shown at once, held to its range
    else
        Store().SetInt(key, v);
    return Store().WriteFailures() == failures;
}

// Leaves the store untouched. The switches read through ReadFlag need nothing here, as they hold
// no copy.
void DataMgr::ResetForLaunch() {
    C().ForgetAll();
}
