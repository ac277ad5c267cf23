/*
 * Keeps a stored cycle start, derives from it whether the timed gift is on offer, and prepares
 * random prop grants for the two popup gifts. CheckCycle renews an expired start and refreshes
 * Valid, Received and Show; CheckGiftState then passes Show on to the icon and the countdown task.
 * When the countdown runs out, it calls CheckGiftState again, which closes the loop. The popup
 * gifts take another path: Offer draws a set and leaves its grant in an action, and RunAction_G1
 * or RunAction_G2 takes that action out and runs it.
 */
#include "game/meta/GiftMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"

GiftMgr* GiftMgr::Instance = nullptr;

namespace {

// The distance has no sign, so the order of the arguments doesn't matter and a caller can't tell
// past from future. The cap comes before the cast because converting a double beyond the int range
// is undefined.
int WholeSecondsBetween(const eng::DateTime& a, const eng::DateTime& b) {
    const double s = std::abs(a.TotalSecondsSince(b));
    return s >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(s);
}

std::string TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace

void GiftMgr::Awake() {
    Instance = this;
    LoadTimer();
    CheckCycle();
}

void GiftMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GiftMgr::LoadTimer() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    // Now is both the start used by the fallback paths below and the bound the stored time is
    // checked against.
    lastTimer = eng::Clock::Now();
    if (!store.HasKey(kTimerKey)) {
        // The first cycle starts now; stored, so a later launch keeps counting from here.
        StoreTimer();
        return;
    }
    const std::string text = store.GetString(kTimerKey);
    eng::DateTime stored;
    if (!eng::DateTime::TryParse(text, stored)) {
        eng::Log::Error(std::string(kTimerKey) + ": '" + text.substr(0, 64) +
                        "' is no date; a new cycle starts now");
        StoreTimer();
        return;
    }
    if (stored > lastTimer) {
        // A cycle cannot begin in the future (the clock was set back): it begins now.
        eng::Log::Error(std::string(kTimerKey) + ": " + text + " is later than now; a new cycle starts now");
        StoreTimer();
        return;
    }
    lastTimer = stored;
}

void GiftMgr::Reload_Stored() {
    LoadTimer();
    CheckCycle();
}

void GiftMgr::StoreTimer() {
    eng::PrefStore::Current().SetString(kTimerKey, lastTimer.ToString());
}

int GiftMgr::GetSubSeconds() const {
    return WholeSecondsBetween(eng::Clock::Now(), lastTimer);
}

int GiftMgr::GetDurSeconds() const {
    // Meaningful only while DurationTimer holds: 600 s into a cycle gives 300 s left, but 1000 s
    // gives 100, the distance past the end.
    return WholeSecondsBetween(lastTimer.AddSeconds(kOfferSeconds), eng::Clock::Now());
}

bool GiftMgr::ValidTimer() const {
    return GetSubSeconds() < kCycleSeconds;
}

bool GiftMgr::DurationTimer() const {
    return GetSubSeconds() < kOfferSeconds;
}

void GiftMgr::CheckCycle() {
    if (!ValidTimer()) {
        // A new cycle: its start and the forgotten claim together.
        eng::PrefStore::Transaction cycle;
        lastTimer = eng::Clock::Now();
        StoreTimer();
        DataMgr::SetGiftReceived(false);
    }
    // Read after a possible renewal, so a fresh cycle counts at once. An unclaimed gift shows at
    // 899 s and no longer at 900 s.
    Valid = ValidTimer();
    Received = DataMgr::GiftReceived();
    Show = DurationTimer() && !Received;
}

void GiftMgr::CheckGiftState() {
    CheckCycle();
    if (obj_Gift) obj_Gift->SetActive(Show);
    SetTimerState(Show);
}

void GiftMgr::CheckFirstState() {
    if (obj_firstGift) obj_firstGift->SetActive(!DataMgr::FirstReceived());
}

void GiftMgr::SetTimerState(bool state) {
    // The old task goes first, so two countdowns never lower the same timer.
    StopTask(countdown_);
    countdown_ = 0;
    if (!state) return;
    timer = static_cast<float>(GetDurSeconds());
    WriteTimer();
    countdown_ = StartTask(Countdown());
}

eng::Task GiftMgr::Countdown() {
    for (;;) {
        co_await eng::WaitRealtime{kTickSeconds};
        if (timer <= 0) {
            // Cleared first, because CheckGiftState reaches StopTask and would otherwise stop the
            // coroutine that is running it. If truncation left a fraction of a second on the
            // clock, Show is still true and a new countdown starts from 0, checking again after a
            // tick.
            countdown_ = 0;
            CheckGiftState();
            co_return;
        }
        timer -= static_cast<float>(kTickSeconds);
        WriteTimer();
    }
}

std::string GiftMgr::TimerText(float seconds) {
    // The last tick can leave the timer slightly below zero; the clamp makes that read 00:00.
    const float s = std::max(seconds, 0.0f);
    return TwoDigits(static_cast<int>(s / 60)) + ":" + TwoDigits(static_cast<int>(std::fmod(s, 60.0f)));
}

void GiftMgr::WriteTimer() {
    const std::string text = TimerText(timer);
    for (eng::Text* t : text_Timer)
        if (t) t->SetText(text);
}

void GiftMgr::ShowIcons(const std::array<eng::SceneObject*, 4>& icons, const std::array<int, 4>& items) {
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetActive(items[i] > 0);
}

std::function<void()> GiftMgr::Grant(std::array<int, 4> items) {
    // The set is captured by value, since the claim comes after Offer and its arguments are gone.
    return [items] {
        PropStock::Add(items);
        Reward_Param shown;
        shown.items = items;
        if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(shown);
        if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
    };
}

void GiftMgr::Offer(GAME_POPUP popup, const std::array<eng::SceneObject*, 4>& icons,
                    std::function<void()>& action, const std::array<int, 4>& first,
                    const std::array<int, 4>& second) {
    // Drawn once, so the icons shown and the props granted come from the same set.
    const std::array<int, 4>& items = eng::Random::Range(0, 2) == 0 ? first : second;
    ShowIcons(icons, items);
    // A new offer replaces the grant of an earlier one that was never claimed.
    action = Grant(items);
    PopupMgr::Show(popup, false);
}

void GiftMgr::ShowGift_1() {
    Offer(GAME_POPUP::GIFT_1, rewards_G1, action_G1, {3, 0, 3, 0}, {0, 3, 0, 3});
}

void GiftMgr::ShowGift_2() {
    Offer(GAME_POPUP::GIFT_2, rewards_G2, action_G2, {1, 1, 0, 1}, {1, 1, 1, 0});
}

void GiftMgr::RunAction_G1() {
    // The action is emptied before the grant runs, so an offer made during the grant would keep
    // its own action.
    if (const std::function<void()> grant = std::exchange(action_G1, nullptr)) grant();
}

void GiftMgr::RunAction_G2() {
    if (const std::function<void()> grant = std::exchange(action_G2, nullptr)) grant();
}
