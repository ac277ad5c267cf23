/*
 * Shows the time left and derives the star count from it. Init must run first, because it stores
 * the full time and the three thresholds that UpdateTime and SetStars compare against.
 */
#include "game/ui/CountdownItem.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMgr.h"

void CountdownItem::Init(int time) {
    if (time <= 0) {
        // The bar divides by it; a level always has time, so this is a broken set-up.
        eng::Log::Error("倒计时的初始时间无效: " + std::to_string(time) + "，按 1 秒处理");
        time = 1;
    }
    timer = time;
    stars = 3;
    if (img_TimeFill) img_TimeFill->SetFillAmount(1);
    // The casts drop fractions: 90 seconds give 22, 45 and 67, so 67 seconds left still earn three
    // stars and 66 earn two.
    timing1 = static_cast<int>(time * 0.25);
    timing2 = static_cast<int>(time * 0.5);
    timing3 = static_cast<int>(time * 0.75);
    if (ani_Timer) ani_Timer->Play(kNormalClip);
    // Called directly because SetStars would return early when the count is already 3, leaving the
    // markers unset.
    ShowStars();
    if (text_Timer) text_Timer->SetText(GameMgr::GetTimeFormat(time));
}

void CountdownItem::UpdateTime(int time) {
    SetStars(time);
    // The cast avoids integer division, which would give 0 for 45 of 90 instead of 0.5.
    if (img_TimeFill && timer > 0) img_TimeFill->SetFillAmount(static_cast<float>(time) / timer);
    if (text_Timer) text_Timer->SetText(GameMgr::GetTimeFormat(time));
}

void CountdownItem::SetStars(int time) {
    const int earned = time >= timing3 ? 3 : time >= timing2 ? 2 : time >= timing1 ? 1 : 0;
    if (earned == stars) return;  // the markers change only with the count
    stars = earned;
    ShowStars();
}

void CountdownItem::ShowStars() const {
    for (size_t i = 0; i < obj_Stars.size(); ++i)
        if (obj_Stars[i]) obj_Stars[i]->SetActive(static_cast<int>(i) < stars);
}
