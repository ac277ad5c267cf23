/*
 * Keeps two counters in one stored record and turns full boxes into props. Load bounds the
 * counters as they are read, and the static setters change one, save the record and redraw that
 * box. A claim goes through GetBoxReward, which checks the count, spends it and pays inside a
 * transaction, then shows the reward and redraws.
 */
#include "game/meta/BoxMgr.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"

BoxMgr* BoxMgr::Instance = nullptr;

namespace {

// A count below zero (or past any count a player can reach) is no progress anyone earned.
int Bounded(int value, const char* field) {
    // Half of INT_MAX as the ceiling leaves room to add to a loaded count without overflowing.
    return eng::ClampLoaded(value, 0, INT_MAX / 2, std::string(BoxMgr::kKey) + " " + field);
}

}  // namespace

void BoxMgr::Awake() {
    Instance = this;
    Load();
}

void BoxMgr::OnDestroy() {
    // Clears the pointer only if it is still this object, so destroying an older manager does not
    // unregister a newer one.
    if (Instance == this) Instance = nullptr;
}

void BoxMgr::Load() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    // Without a stored record both counters come from a default BoxData; they pass through the
    // same bounds either way.
    data = store.HasKey(kKey) ? eng::Json::Parse<BoxData>(store.GetString(kKey), kKey) : BoxData{};
    data.levelCount = Bounded(data.levelCount, "levelCount");
    data.starCount = Bounded(data.starCount, "starCount");
}

void BoxMgr::Reload_Stored() {
    Load();
    UpdateBox();
}

void BoxMgr::Save() const {
    eng::PrefStore::Current().SetString(kKey, eng::Json::Dump(data));
}

int BoxMgr::LevelCount() {
    return Instance ? Instance->data.levelCount : 0;
}

void BoxMgr::SetLevelCount(int count) {
    if (!Instance) return;
    // A negative count is stored as 0. The save comes before the redraw, and the star box is left
    // untouched.
    Instance->data.levelCount = std::max(count, 0);
    Instance->Save();
    Instance->UpdateLevelBox();
}

int BoxMgr::StarCount() {
    return Instance ? Instance->data.starCount : 0;
}

void BoxMgr::SetStarCount(int count) {
    if (!Instance) return;
    Instance->data.starCount = std::max(count, 0);
    Instance->Save();
    Instance->UpdateStarBox();
}

bool BoxMgr::GetBoxState(BoxType type) const {
    switch (type) {
        case BoxType::LevelBox:
            return data.levelCount >= kLevelBoxSize;
        case BoxType::StarBox:
            return data.starCount >= kStarBoxSize;
    }
    return false;
}

void BoxMgr::GetBoxReward(BoxType type, bool doubled) {
    if (!GetBoxState(type)) {
        // The popup hides its buttons then, but a second tap or a stale press must not spend it twice.
        eng::Log::Error(std::string("宝箱未满，不能领取：") +
                        (type == BoxType::StarBox ? "星星宝箱" : "关卡宝箱"));
        return;
    }
    rewardParam = Reward_Param{};
    const bool level = type == BoxType::LevelBox;
    // All four props get the same amount: 2 each from the level box or 4 doubled, 1 each from the
    // star box or 2 doubled.
    rewardParam.items.fill(level ? (doubled ? 4 : 2) : (doubled ? 2 : 1));
    if (level)
        data.levelCount -= kLevelBoxSize;
    else
        data.starCount -= kStarBoxSize;
    {
        // Spent and paid together.
        eng::PrefStore::Transaction claim;
        // The count was already reduced above, so the stored record holds the surplus: 7 levels
        // become 2.
        Save();
        PropStock::Add(rewardParam.items);
    }
    if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(rewardParam);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
    UpdateBox();
}

void BoxMgr::UpdateBox() {
    UpdateLevelBox();
    UpdateStarBox();
}

void BoxMgr::Draw(eng::Image* fill, eng::Text* text, eng::SceneObject* ready, int count, int size) {
    // Both the fill and the text take the raw count, so 7 levels against 5 pass 1.4 and read
    // "7/5".
    if (fill) fill->SetFillAmount(static_cast<float>(count) / static_cast<float>(size));
    if (text) text->SetText(std::to_string(count) + "/" + std::to_string(size));
    if (ready) ready->SetActive(count >= size);
}

void BoxMgr::UpdateLevelBox() {
    Draw(levelFill, levelProgress, levelReady, data.levelCount, kLevelBoxSize);
    levelCompleted = data.levelCount > kLevelBoxSize - 1;
}

void BoxMgr::UpdateStarBox() {
    Draw(starFill, starProgress, starReady, data.starCount, kStarBoxSize);
    starCompleted = data.starCount > kStarBoxSize - 1;
}
