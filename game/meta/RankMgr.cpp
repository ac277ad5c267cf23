/*
 * Builds two made-up leaderboards around the player and writes them into the row items. Each build
 * clears its list and its used names, then adds the neighbours above from the farthest to the
 * nearest, the player, and the neighbours below, so list order is display order. A neighbour's gap
 * is its rank minus the player's: negative above, positive below. Start builds the level list; the
 * score list waits for Set_ScoreRankList, which derives the rank from the time.
 */
#include "game/meta/RankMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/Random.h"
#include "game/flow/DataMgr.h"
#include "game/meta/RankItem.h"
#include "game/platform/LocalizationManager.h"

RankMgr* RankMgr::Instance = nullptr;

namespace {

// A new player stands at the very end of a million players.
constexpr int kLastRank = 1000000;
constexpr int kNewPlayerIndex = 8;
// The most rows shown above the player.
constexpr int kLevelRowsAbove = 3;
constexpr int kScoreRowsAbove = 2;

RankInfo PlayerEntry(int rank, int value, int time = 0) {
    RankInfo e;
    e.player = true;
    e.rank = rank;
    e.name = LocalizationManager::Text("rank.me");
    e.value = value;
    e.time = time;
    return e;
}

}  // namespace

void RankMgr::Awake() {
    Instance = this;
}

void RankMgr::Start() {
    Set_LevelRankList();
}

void RankMgr::OnDestroy() {
    // A newer manager may already have taken the pointer; the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

int RankMgr::LevelRank(int levels) {
    // 222222 × (1 − L ÷ (L + 100)) + 1 with the quotient's fraction kept, so the place improves with
    // every level cleared (in whole numbers the quotient is 0 and every player stays at 222223).
    // 1 − L ÷ (L + 100) is 100 ÷ (L + 100); whole-number division truncates the product.
    const int64_t l = std::max(levels, 0);
    // 100 levels give 22222200 / 200 + 1 = 111112. The 64-bit sum keeps l + 100 from overflowing
    // near INT_MAX, where the quotient is 0 and the place 1.
    return static_cast<int>(int64_t{22222200} / (l + 100) + 1);
}

int RankMgr::ScoreRank(int time) {
    const int64_t t = std::max(time, 0);
    // The division comes first and truncates, so places move in steps of 111: 120 seconds give 80
    // × 111 − 8885 = −5, held to 1, while 121 seconds give 81 × 111 − 8885 = 106. Any int squared
    // fits in 64 bits.
    return static_cast<int>(std::clamp<int64_t>(t * t / 180 * 111 - 8885, 1, 99999));
}

std::string RankMgr::Get_RandomName(std::vector<std::string>& used) const {
    // Drawing among the names not yet used is the same uniform choice as drawing until one is new,
    // and cannot loop when the pool runs out.
    std::vector<const std::string*> free;
    // The pointers stay valid because names is not changed while they are in use.
    for (const std::string& n : names)
        if (std::find(used.begin(), used.end(), n) == used.end()) free.push_back(&n);
    std::string name;
    if (!free.empty()) {
        name = *free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
    } else if (!names.empty()) {
        eng::Log::Error("排行榜名字池的 " + std::to_string(names.size()) + " 个名字已用完，名字将重复");
        name = names[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(names.size())))];
    } else {
        name = RankInfo{}.name;
    }
    used.push_back(name);
    return name;
}

int RankMgr::Get_RandomLevels(int levels, int gap) {
    if (gap < 0) return eng::SaturatingAdd(levels, -gap);
    // Nothing is drawn here: with 5 levels, gap -2 gives 7 and gap 2 gives 3. Below the player the
    // result stops at 0, and max(levels, 0) keeps the upper bound from falling under the lower
    // one, which std::clamp forbids.
    return std::clamp(eng::SaturatingAdd(levels, -gap), 0, std::max(levels, 0));
}

int RankMgr::Get_RandomTimes(int time, int gap) {
    const int step = 3 * std::abs(gap);
    // The upper bound is exclusive. Gap 1 draws 1 to 3 seconds and gap 2 draws 4 to 6, so the
    // bands of different rows never overlap.
    const int b = eng::Random::Range(step - 2, step + 1);
    return eng::SaturatingAdd(time, gap < 0 ? -b : b);
}

int RankMgr::Get_RandomScore(int score, int gap) {
    const int step = 10 * std::abs(gap);
    // Gap 1 draws 1 to 10 points and gap 2 draws 11 to 20, which keeps neighbours in order
    // whatever is drawn.
    const int b = eng::Random::Range(step - 9, step + 1);
    if (gap < 0) return eng::SaturatingAdd(score, b);
    return std::clamp(eng::SaturatingAdd(score, -b), 0, 999999);
}

// A neighbour's row: the name, then the value (then the time), drawn in that order.
void RankMgr::AddLevelEntry(int rank, int gap, int levels) {
    RankInfo e;
    e.rank = rank;
    e.name = Get_RandomName(list_LevelName);
    e.value = Get_RandomLevels(levels, gap);
    list_LevelRank.push_back(std::move(e));
}

void RankMgr::AddScoreEntry(int rank, int gap, int time, int score) {
    RankInfo e;
    e.rank = rank;
    e.name = Get_RandomName(list_ScoreName);
    e.time = Get_RandomTimes(time, gap);
    e.value = Get_RandomScore(score, gap);
    list_ScoreRank.push_back(std::move(e));
}

void RankMgr::Set_LevelRankList() {
    list_LevelRank.clear();
    list_LevelName.clear();
    const int rows = static_cast<int>(levelRankItems.size());
    lastLevels = DataMgr::Level_Unlocks() - 1;
    const int l = lastLevels;
    RankInfo player;
    if (l <= 0) {
        levelRankIndex = kNewPlayerIndex;
        player = PlayerEntry(kLastRank - 1, 0);
        // The ranks run on without a hole: with 8 rows the neighbours take 999992 to 999998 and
        // the player 999999.
        for (int i = 0; i + 1 < rows; ++i) AddLevelEntry(kLastRank - rows + i, 0, 0);
        list_LevelRank.push_back(player);
    } else {
        const int p = LevelRank(l);
        // The player's row follows the rank while there are too few places above: rank 2 has one
        // neighbour above and sits in row 2. From rank 4 on it stays in row 4.
        const int c = std::clamp(p, 1, kLevelRowsAbove + 1);
        levelRankIndex = c;
        for (int k = c - 1; k >= 1; --k) AddLevelEntry(p - k, -k, l);
        player = PlayerEntry(p, l);
        list_LevelRank.push_back(player);
        for (int g = 1; g <= rows - c; ++g) AddLevelEntry(p + g, g, l);
    }
    if (levelPlayerItem) levelPlayerItem->Init(sprites[1], player.rank, player.name, player.value);
    // Both bounds are needed: with fewer row items than c, the list still holds the player and
    // everyone above, and is longer than the items.
    for (size_t i = 0; i < levelRankItems.size() && i < list_LevelRank.size(); ++i) {
        const RankInfo& e = list_LevelRank[i];
        if (levelRankItems[i]) levelRankItems[i]->Init(sprites[0], e.rank, e.name, e.value);
    }
}

void RankMgr::Set_ScoreRankList(int time, int score) {
    Fill_ScoreRankList(ScoreRank(time), time, score);
}

void RankMgr::Fill_ScoreRankList(int rank, int time, int score) {
    list_ScoreRank.clear();
    list_ScoreName.clear();
    const int rows = static_cast<int>(scoreRankItems.size());
    const int a = rank;
    // Kept for Get_ScoreRankTips, which is asked later.
    scoreRank = a;
    const int c = std::clamp(a, 1, kScoreRowsAbove + 1);
    scoreRankIndex = c;
    for (int k = c - 1; k >= 1; --k) AddScoreEntry(a - k, -k, time, score);
    const RankInfo player = PlayerEntry(a, score, time);
    list_ScoreRank.push_back(player);
    for (int g = 1; g <= rows - c; ++g) AddScoreEntry(a + g, g, time, score);
    if (scorePlayerItem)
        scorePlayerItem->Init(sprites[1], player.rank, player.name, player.time, player.value);
    for (size_t i = 0; i < scoreRankItems.size() && i < list_ScoreRank.size(); ++i) {
        const RankInfo& e = list_ScoreRank[i];
        if (scoreRankItems[i]) scoreRankItems[i]->Init(sprites[0], e.rank, e.name, e.time, e.value);
    }
}

std::string RankMgr::Get_ScoreRankTips() const {
    // Speaks of the last list filled. Before the first one scoreRank is 0, which also picks the
    // first-place text.
    return LocalizationManager::Text(scoreRank <= 1 ? "rank.tip_first" : "rank.tip_closer");
}

std::vector<std::string> RankMgr::DefaultNames() {
    return {"Nessa",  "幸运",   "阿拉拉",  "Bridget",  "Can",      "Pilar",     "波波",     "Corbyn",
            "熊大大", "熊老二", "熊花花",  "Braelynn", "Steef",    "Burroughs", "啊啊啊",   "Valiant",
            "Verlin", "柯丽丽", "Brielle", "Triska",   "莫得莫得", "Xael",      "大力",     "Shahnaz",
            "波妮妮", "Honon",  "盖亚~",   "Caoilte",  "芜湖",     "Moon",      "Whitby",   "白白白",
            "小青龙", "玄武",   "六重罪",  "卡布奇洛", "79号",     "Cana",      "努力工作", "Sachiye",
            "Souma",  "泊林",   "滴滴滴",  "无敌"};
}
