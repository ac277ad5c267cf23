/*
 * Manages a fixed pool of stars. Show_Stars prepares the pool once and starts a task that reserves
 * random free stars, waits, then launches them; each star returns through RemoveItem when it
 * lands. The lists stars, starItems and positions share one index, and usedItems marks the stars
 * that are reserved or flying.
 */
#include "game/ui/StarsItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Random.h"
#include "engine/tween/Tweens.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/ui/StarItem.h"

void StarsItem::Start() {
    Prepare();
}

void StarsItem::Prepare() {
    // Show_Stars may run before Start, so both call this and only the first call does the work.
    if (prepared_) return;
    prepared_ = true;
    waitSeconds = eng::WaitRealtime{kLaunchDelay};
    // Null entries must go before the loop, because the index links the three lists and n sets the
    // ring spacing.
    if (std::erase(stars, nullptr) > 0) eng::Log::Error("星星列表里有空项，已忽略");
    const size_t n = stars.size();
    starItems.clear();
    positions.clear();
    for (size_t i = 0; i < n; ++i) {
        eng::SceneObject* star = stars[i];
        star->SetActive(false);
        auto* item = star->GetComponent<StarItem>();
        if (!item) {
            eng::Log::Error("星星缺少 StarItem: " + star->Name() + "，已补上");
            item = star->AddComponent<StarItem>();
        }
        item->SetOwner(this);
        starItems.push_back(item);
        // Spreads the stars evenly around the circle: with four stars, index 1 gets a quarter turn
        // and lands at about (0, 120).
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        positions.emplace_back(static_cast<float>(std::cos(a)) * kRingRadius,
                               static_cast<float>(std::sin(a)) * kRingRadius, 0.0f);
    }
    usedItems.clear();
}

void StarsItem::Show_Stars(int count) {
    if (count < 0) {
        eng::Log::Error("星星数量无效: " + std::to_string(count));
        return;
    }
    Prepare();
    show_Count = count;
    StartTask(ShowTask());
}

bool StarsItem::InUse(const eng::SceneObject* star) const {
    return std::find(usedItems.begin(), usedItems.end(), star) != usedItems.end();
}

eng::Task StarsItem::ShowTask() {
    const int n = static_cast<int>(stars.size());
    const int count = show_Count;
    // With 10 stars and 7 in use, a request for 3 fits; a request for 4 gives 10 < 11 and scores
    // at once without any flight.
    if (n < count + static_cast<int>(usedItems.size())) {
        if (GameMgr::GameDebug()) eng::Log::Info("使用的星星数量超出限制");
        DataMgr::SetGame_Scores(DataMgr::Game_Scores() + count);
        co_return;
    }
    std::vector<size_t> picked;
    // The check above guarantees enough free stars, so the random retries can finish. Stars are
    // reserved before the wait, which keeps an overlapping request from picking them again.
    while (static_cast<int>(picked.size()) < count) {
        const auto i = static_cast<size_t>(eng::Random::Range(0, n));
        if (InUse(stars[i])) continue;
        usedItems.push_back(stars[i]);
        picked.push_back(i);
    }
    co_await waitSeconds;
    for (size_t i : picked) Launch(i);
}

void StarsItem::Launch(size_t index) {
    eng::SceneObject* star = stars[index];
    star->GetTransform().SetLocalPosition(eng::Vec3(0));
    star->SetActive(true);
    const eng::Vec3 to = target ? target->Position() : GetTransform().Position();
    starItems[index]->Show(positions[index], to);
}

void StarsItem::StopAll() {
    // Tasks stop first, so a request still in its delay cannot launch stars after the reset.
    StopAllTasks();
    for (eng::SceneObject* star : stars) {
        if (!star) continue;
        eng::Tweens::Kill(*star);
        star->GetTransform().SetLocalPosition(eng::Vec3(0));
        star->SetActive(false);
    }
    usedItems.clear();
}

void StarsItem::RemoveItem(eng::SceneObject* item) {
    auto it = std::find(usedItems.begin(), usedItems.end(), item);
    // A star that is not in use is ignored.
    if (it == usedItems.end()) return;
    item->GetTransform().SetLocalPosition(eng::Vec3(0));
    item->SetActive(false);
    usedItems.erase(it);
}
