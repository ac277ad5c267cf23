/*
 * Keeps the mission record, paints the daily and achievement rows and drives the mark on the menu.
 * A progress or claim call changes receive_Infos, repaints the tab concerned and ends in
 * Set_ReceiveInfos, which refreshes the mark and stores the record. A repaint begins by clearing
 * its tab's Reward flag, and Update_SignState reads both flags, so it has to run after the
 * repaint.
 */
#include "game/meta/MissionMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/DailyMissionItem.h"

MissionMgr* MissionMgr::Instance = nullptr;
bool MissionMgr::Reward_Daily = false;
bool MissionMgr::Reward_Achievement = false;

namespace {

constexpr int kStepsPerLevel = 10;

void Debug(const std::string& line) {
    if (GameMgr::GameDebug()) eng::Log::Info(line);
}

bool ValidIndex(size_t index, size_t count, const char* what) {
    // A negative int cast to size_t becomes huge, so this one comparison rejects it as well.
    if (index < count) return true;
    eng::Log::Error(std::string(what) + ": 没有第 " + std::to_string(index) + " 项");
    return false;
}

void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void MissionMgr::Awake() {
    Instance = this;
    today_Date = eng::Clock::Today().ToShortDateString();
    Get_ReceiveInfos();
}

void MissionMgr::Start() {
    SetActive(obj_Daily, true);
    SetActive(obj_Achievement, false);
    Update_DailyMission();
    Update_Achievement();
    // Runs after both tabs are updated, since it combines their two flags.
    Update_SignState();
}

void MissionMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MissionMgr::Get_ReceiveInfos() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    // Without a stored record the game starts from a default one.
    receive_Infos = store.HasKey(MissionReceiveInfo::kKey)
                        ? MissionReceiveInfo::FromJson(store.GetString(MissionReceiveInfo::kKey))
                        : MissionReceiveInfo{};
    Debug("任务成就数据加载完成：" + eng::Json::Dump(receive_Infos));
}

void MissionMgr::Store() const {
    eng::PrefStore::Current().SetString(MissionReceiveInfo::kKey, eng::Json::Dump(receive_Infos));
}

void MissionMgr::Set_ReceiveInfos() {
    Update_SignState();
    Store();
    Debug("任务成就数据存储完成：" + eng::Json::Dump(receive_Infos));
}

void MissionMgr::Update_DailyMission() {
    Reward_Daily = false;
    MissionReceiveInfo& r = receive_Infos;
    // Any different date renews the missions, an earlier one included, as the strings are only
    // compared for equality.
    if (r.daily_Date != today_Date) {
        r.daily_Date = today_Date;
        // The first mission is opening the game, so a new day starts with its step already
        // counted.
        r.daily_Desc = {1, 0, 0};
        r.daily_Data = {0, 0, 0};
        // Stores directly instead of through Set_ReceiveInfos, because the mark should wait until
        // the rows below are updated.
        Store();
    }
    const bool allClaimed =
        std::all_of(r.daily_Data.begin(), r.daily_Data.end(), [](int d) { return d == 1; });
    SetActive(daily_Null, allClaimed);
    for (size_t j = 0; j < daily_Items.size(); ++j) {
        DailyMissionItem* row = daily_Items[j];
        if (!row) continue;
        eng::SceneObject& obj = row->GameObject();
        if (r.daily_Data[j] != 1) {
            obj.GetTransform().SetLocalScale(eng::Vec3(1));
            obj.SetActive(true);
            // Yields 0 to 3, matching the four icons. It is drawn again on each refresh, so an
            // unclaimed row's prop can change before the claim.
            const int prop = eng::Random::Range(0, 4);
            row->Update_Progress(r.daily_Target[j], r.daily_Desc[j], prop,
                                 reward_Icons[static_cast<size_t>(prop)]);
        } else if (obj.ActiveSelf()) {
            // Only a row still active is hidden, so later refreshes don't hide it twice.
            row->Hide();
        }
    }
}

void MissionMgr::Update_Achievement() {
    Reward_Achievement = false;
    for (size_t i = 0; i < achievement_Items.size(); ++i)
        if (AchievementItem* row = achievement_Items[i])
            row->Update_Progress(AchievementTarget(static_cast<int>(i)),
                                 AchievementCurrent(static_cast<int>(i)));
}

void MissionMgr::Update_SignState() {
    SetActive(obj_Sign, Reward_Daily || Reward_Achievement);
}

void MissionMgr::Set_DailyMissionProgress(int index) {
    const auto i = static_cast<size_t>(index);
    if (!ValidIndex(i, MissionReceiveInfo::kDaily, "Set_DailyMissionProgress")) return;
    int& progress = receive_Infos.daily_Desc[i];
    // Saturates at the int maximum, because the count keeps growing after the target is reached.
    progress = eng::SaturatingAdd(progress, 1);
    Update_DailyMission();
    Set_ReceiveInfos();
}

void MissionMgr::Receive_DailyMission(int index) {
    const auto i = static_cast<size_t>(index);
    if (!ValidIndex(i, MissionReceiveInfo::kDaily, "Receive_DailyMission")) return;
    // Marks the claim without looking at the progress; DailyClaimable is the test for that.
    receive_Infos.daily_Data[i] = 1;
    Update_DailyMission();
    Set_ReceiveInfos();
}

void MissionMgr::Receive_Achievement(int index) {
    const auto i = static_cast<size_t>(index);
    if (!ValidIndex(i, MissionReceiveInfo::kAchievements, "Receive_Achievement")) return;
    int& level = receive_Infos.achievement_data[i];
    // A claim moves the target up and leaves the counter alone. With 25 levels completed, claiming
    // at target 10 raises it to 20, which is claimable at once; the next target, 30, is not. At
    // kMaxLevel the target stops rising.
    if (level < MissionReceiveInfo::kMaxLevel) ++level;
    Update_Achievement();
    Set_ReceiveInfos();
}

bool MissionMgr::DailyClaimable(int index) const {
    const auto i = static_cast<size_t>(index);
    if (i >= MissionReceiveInfo::kDaily) return false;
    const MissionReceiveInfo& r = receive_Infos;
    return r.daily_Data[i] != 1 && r.daily_Desc[i] >= r.daily_Target[i];
}

int MissionMgr::AchievementTarget(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < MissionReceiveInfo::kAchievements ? kStepsPerLevel * receive_Infos.achievement_data[i] : 0;
}

int MissionMgr::AchievementCurrent(int index) {
    // Every index other than 0 follows the completed levels.
    return index == 0 ? DataMgr::Rewarded_Count() : DataMgr::Completed_Count();
}

bool MissionMgr::AchievementClaimable(int index) const {
    const auto i = static_cast<size_t>(index);
    // The index is checked here too, because AchievementTarget returns 0 for a bad one and that
    // would count as reached.
    return i < MissionReceiveInfo::kAchievements && AchievementCurrent(index) >= AchievementTarget(index);
}

bool MissionMgr::Draw_Progress(eng::Image* fill, eng::Text* text, eng::SceneObject* receive,
                               eng::SceneObject* disable, int target, int current) {
    // A target of 0 gives a full bar and avoids dividing by zero. Progress past the target isn't
    // trimmed here: 7 of 5 passes 1.4 to the bar and reads 7/5.
    if (fill) fill->SetFillAmount(target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 1);
    if (text) text->SetText(std::to_string(current) + "/" + std::to_string(target));
    const bool reached = current >= target;
    SetActive(disable, !reached);
    SetActive(receive, reached);
    return reached;
}
