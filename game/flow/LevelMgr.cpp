/*
 * Loads the level catalogue and keeps the player's results and reward history. Awake reads the
 * catalogue, then Init adds the special layouts, mends all of it together and loads the stored
 * records. Results live in a vector with a dictionary of pointers into it, so a change to the
 * vector's storage must be followed by RebuildDict. New or better results are saved at once, and
 * the stars gained go to BoxMgr.
 */
#include "game/flow/LevelMgr.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "game/flow/GameMgr.h"
#include "game/flow/LevelCatalogCheck.h"
#include "game/meta/BoxMgr.h"

LevelMgr* LevelMgr::Instance = nullptr;

namespace {
// Stored progress is found by these keys; a renamed key would read as an empty history.
constexpr const char* kCompletedKey = "LevelCompletedData";
constexpr const char* kRewardKey = "LevelRewardData";

void Debug(const std::string& line) {
    if (GameMgr::GameDebug()) eng::Log::Info(line);
}

// A player's history grows with every level won; it is read whole far past any history a player can
// reach (over a million levels), and only a record past that takes the empty default.
constexpr eng::JsonLimits kHistoryLimits{size_t{64} << 20, 64};

template <class T>
T ReadStored(const char* key) {
    // A missing key yields the serialized default, so a new player goes through the same parsing
    // path.
    const std::string fresh = eng::Json::Dump(T{});
    return eng::Json::Parse<T>(eng::PrefStore::Current().GetString(key, fresh), key, kHistoryLimits);
}
}  // namespace

void LevelMgr::Awake() {
    Instance = this;
    LoadCatalog();
    Init();
}

void LevelMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelMgr::LoadCatalog() {
    const auto text = eng::Resources::LoadText("levels");
    if (!text) {
        eng::Log::Error("levels.json: not found; no authored levels");
        return;
    }
    const Level_Catalog catalog = eng::Json::Parse<Level_Catalog>(*text, "levels.json");
    levels = catalog.levels;
    matching_Levels = catalog.matching_Levels;
}

void LevelMgr::Init() {
    Rewards = ReadStored<LevelReward_Data>(kRewardKey);
    Debug("关卡奖励数据加载完成：" + eng::Json::Dump(Rewards));
    if (const auto text = eng::Resources::LoadText("MatchTypes"))
        matching_Data = eng::Json::Parse<Matching_Data>(*text, "MatchTypes.json");
    else
        eng::Log::Error("MatchTypes.json: not found; no special layouts");
    Debug("特殊关卡点位数据加载完成");
    // Mend changes all three lists in place, so it has to wait until both files are loaded.
    for (const std::string& problem : LevelCatalogCheck::Mend(levels, matching_Levels, matching_Data))
        eng::Log::Error(problem);
    Init_CompletedData();
}

// True if the level is in the stored reward list; false when no manager exists.
bool LevelMgr::RewardRevived(int level) {
    if (!Instance || Instance->Rewards.datas.empty()) return false;
    const auto& d = Instance->Rewards.datas;
    return std::find(d.begin(), d.end(), level) != d.end();
}

void LevelMgr::AddRewardDate(int level) {
    auto& d = Rewards.datas;
    // A level is listed once, and a repeated call skips the write to the store.
    if (std::find(d.begin(), d.end(), level) != d.end()) return;
    d.push_back(level);
    eng::PrefStore::Current().SetString(kRewardKey, eng::Json::Dump(Rewards));
}

void LevelMgr::RebuildDict() {
    // The old pointers may refer to storage that has been replaced, so the map is built anew
    // rather than patched.
    completedDict.clear();
    // One hinted insertion per record: records arrive mostly in level order.
    for (Level_Completed& rec : completed.data)
        completedDict.emplace_hint(completedDict.end(), rec.level, &rec);
}

void LevelMgr::Init_CompletedData() {
    completed = ReadStored<Level_CompletedData>(kCompletedKey);
    // One record per level, each within its bounds; a stored duplicate keeps its first entry.
    std::vector<Level_Completed> unique;
    unique.reserve(completed.data.size());
    std::unordered_set<int> seen;
    for (const Level_Completed& rec : completed.data) {
        // Only the first insert of a level succeeds, which is what keeps the earliest record.
        if (seen.insert(rec.level).second) unique.push_back(Bounded(rec));
    }
    if (unique.size() != completed.data.size())
        eng::Log::Error(std::string(kCompletedKey) + ": duplicate level records dropped");
    // The cleaned list is not written back here; it reaches the store with the next
    // Save_CompletedData.
    completed.data = std::move(unique);
    RebuildDict();
}

// Reads the player's data again and leaves the catalogue as it is.
void LevelMgr::Reload_Stored() {
    Rewards = ReadStored<LevelReward_Data>(kRewardKey);
    Init_CompletedData();
}

Level_Completed LevelMgr::Bounded(Level_Completed rec) {
    const std::string at = std::string(kCompletedKey) + " level " + std::to_string(rec.level);
    rec.rank = eng::ClampLoaded(rec.rank, 1, 99999, at + " rank");
    rec.time = eng::ClampLoaded(rec.time, 0, INT_MAX, at + " time");
    rec.stars = eng::ClampLoaded(rec.stars, 0, 3, at + " stars");
    return rec;
}

void LevelMgr::Save_CompletedData() {
    eng::PrefStore::Current().SetString(kCompletedKey, eng::Json::Dump(completed));
}

// Returns a copy, so changing it does not alter the record. An unknown level gives a default
// record carrying only its number.
Level_Completed LevelMgr::Get_LevelCompleted(int level) const {
    if (auto it = completedDict.find(level); it != completedDict.end()) return *it->second;
    Level_Completed blank;
    blank.level = level;
    return blank;
}

int LevelMgr::RankOf(int time) {
    // Single precision and truncation are part of the formula: 126 s gives 88.2 -> 88.
    const float t = static_cast<float>(time);
    const float curve = t / 180.0f * t;
    const long long truncated = static_cast<long long>(curve);
    // For 126 s this is 88 * 111 - 8885 = 883. Times up to 120 s come out at 1, and from 421 s on
    // the result stays at 99999. The 64-bit product leaves room for long times.
    return static_cast<int>(std::clamp<long long>(truncated * 111 - 8885, 1, 99999));
}

void LevelMgr::Set_LevelCompleted(int level, int time, int stars) {
    const int rank = RankOf(time);
    if (auto it = completedDict.find(level); it != completedDict.end()) {
        Level_Completed& rec = *it->second;
        // Only a strictly faster time replaces a record; an equal or slower one changes nothing,
        // even with more stars.
        if (time >= rec.time) return;
        // Pays only the stars beyond the earlier result, so 2 before and 3 now adds 1. It must run
        // before rec.stars is overwritten.
        GainStars(std::clamp(stars - rec.stars, 0, 3));
        rec.rank = rank;
        rec.time = time;
        rec.stars = stars;
    } else {
        GainStars(std::clamp(stars, 0, 3));
        completed.data.push_back({level, rank, time, stars});
        // Adding a record may move the vector's storage, which would leave the dictionary's
        // pointers dangling.
        RebuildDict();
    }
    Save_CompletedData();
}

void LevelMgr::GainStars(int stars) {
    // The saturating sum keeps a very large star total from overflowing.
    if (stars > 0) BoxMgr::SetStarCount(eng::SaturatingAdd(BoxMgr::StarCount(), stars));
}

const Level_Data* LevelMgr::Row(int level) const {
    // Levels count from 1 while the vector counts from 0. Generated levels have no row, so callers
    // must expect null.
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(level - 1)];
}

const Matching_Level* LevelMgr::Layout(int matchType) const {
    if (matchType < 0 || matchType >= static_cast<int>(matching_Levels.size())) return nullptr;
    return &matching_Levels[static_cast<size_t>(matchType)];
}

const std::vector<eng::Vec3>* LevelMgr::LayoutPoints(int matchType) const {
    if (matchType < 0 || matchType >= static_cast<int>(matching_Data.types.size())) return nullptr;
    return &matching_Data.types[static_cast<size_t>(matchType)].points;
}

bool LevelMgr::LayoutUsable(int matchType) const {
    const Matching_Level* size = Layout(matchType);
    const std::vector<eng::Vec3>* points = LayoutPoints(matchType);
    // Three points per group are needed, so 10 groups require 30. A layout emptied by Mend fails
    // here because at least one group is required.
    return size && points && size->kinds >= 1 && size->groups >= 1 &&
           points->size() >= static_cast<size_t>(size->groups) * 3;
}
