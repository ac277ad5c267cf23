/*
 * Scores melds by a running count and shows on a bar how long that count still holds. Init builds
 * two tweens and registers them by name, and the other methods pause and restart them through
 * those names. SetBatterState pauses one and restarts the other, so the bar they share is driven
 * by a single tween at a time. When a tween completes it calls Lapse or Thaw, and Thaw goes back
 * through SetBatterState to start the lapse again.
 */
#include "game/ui/BatterItem.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/platform/LocalizationManager.h"

void BatterItem::MakeTimer(const char* id, float seconds, void (BatterItem::*done)()) {
    // A timer from an earlier level would answer to the same name.
    eng::Tweens::Kill(id);
    // Held as a Ref because the image may be destroyed while the tween still runs.
    eng::Ref<eng::Image> fill(batter_Fill);
    eng::Tweens::Manager()
        .Add(this, seconds, nullptr,
             [fill](float e) {
                 // The bar drains as e rises from 0 to 1: 1.5 s into the 6 s timer e is 0.25 and
                 // the fill is 0.75.
                 if (eng::Image* img = fill.Get()) img->SetFillAmount(1 - e);
             })
        .SetEase(eng::Ease::Linear)
        .SetId(id)
        .SetAutoKill(false)
        .OnComplete([this, done] { (this->*done)(); });  // the tween dies with this component
}

void BatterItem::Init() {
    freezing = false;
    batter_Count = 1;
    // The flag and colour are what last from this call: the MakeTimer calls below kill whatever
    // tweens it restarted.
    SetBatterState(false);
    MakeTimer(kBatterTimer, kBatterSeconds, &BatterItem::Lapse);
    MakeTimer(kFreezeTimer, kFreezeSeconds, &BatterItem::Thaw);
    // A tween runs as soon as it is made, so without this pause Thaw would come after 30 s though
    // nothing was frozen.
    eng::Tweens::Pause(kFreezeTimer);
    PlusText(1);  // the texts are made now, not at the first meld
    // The label gets room for the longest of them now too.
    size_t longest = 0;
    for (const std::string& t : plusTexts_) longest = std::max(longest, t.size());
    if (text_AddEff) text_AddEff->Reserve(longest);
}

void BatterItem::Reset() {
    freezing = false;
    batter_Count = 1;
    if (batter_Fill) batter_Fill->SetFillAmount(1);
    SetBarColor(color_Normal);
    eng::Tweens::Pause(kBatterTimer);
    eng::Tweens::Pause(kFreezeTimer);
}

void BatterItem::SetBatterState(bool freeze) {
    freezing = freeze;
    SetBarColor(freeze ? color_Disable : color_Normal);
    eng::Tweens::Pause(freeze ? kBatterTimer : kFreezeTimer);
    // Restarting rewinds: a second freeze during the first gets the full 30 s again, and after a
    // thaw the count has a full 6 s.
    eng::Tweens::Restart(freeze ? kFreezeTimer : kBatterTimer);
}

void BatterItem::Battering() {
    // The score uses the count before it is raised, so a quick run of melds pays 1, 2, 3, 4, 5 and
    // then 5 each time.
    SetScoreEff(batter_Count);
    batter_Count = std::clamp(batter_Count + 1, 1, kMaxCount);
    // During a freeze the lapse timer has to stay paused, or the count would fall back to 1 while
    // frozen.
    if (!freezing) eng::Tweens::Restart(kBatterTimer);
}

void BatterItem::SetScoreEff(int score) {
    DataMgr::SetGame_Scores(DataMgr::Game_Scores() + score);
    if (text_AddEff) text_AddEff->SetText(PlusText(score));
    if (ani_Scores) ani_Scores->Play();
}

const std::string& BatterItem::PlusText(int score) {
    const uint64_t generation = LocalizationManager::GetInstance().Generation();
    // The stored generation starts at UINT64_MAX, so the first call fills the texts, and a later
    // change of generation fills them again.
    if (generation != plusGeneration_) {
        plusGeneration_ = generation;
        plusTexts_[1] = "+1";
        for (int n = 2; n <= kMaxCount; ++n)
            plusTexts_[static_cast<size_t>(n)] =
                LocalizationManager::Text("hud.combo_plus", {std::to_string(n)});
    }
    if (score >= 1 && score <= kMaxCount) return plusTexts_[static_cast<size_t>(score)];
    otherText_ = LocalizationManager::Text("hud.combo_plus", {std::to_string(score)});
    // The next score outside 1 to 5 overwrites this string, so a caller should use the reference
    // at once.
    return otherText_;
}

void BatterItem::OnDestroy() {
    eng::Tweens::Kill(*this);
}

void BatterItem::SetBarColor(const eng::Color& c) const {
    if (batter_Fill) batter_Fill->SetColor(c);
}
