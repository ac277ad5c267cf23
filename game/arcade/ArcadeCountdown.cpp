/*
 * Shows the time left and switches the clock between its calm and hurried clips. lastTime
 * remembers which look is on, so a clip starts and the hint is told only when the limit is
 * crossed, not on each call.
 */
#include "game/arcade/ArcadeCountdown.h"

#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/GameMgr.h"

void ArcadeCountdown::Play(const char* clip) {
    if (!ani_Timer) return;
    // The clip is compared by its text, since == on two char pointers would compare addresses.
    if (AccessMgr::On(ACCESS_OPTION::REDUCED_MOTION))
        clip = std::string_view(clip) == kLastClip ? kLastStillClip : kNormalStillClip;
    ani_Timer->Play(clip);
}

void ArcadeCountdown::Init(int seconds) {
    timer = seconds;
    lastTime = false;
    Play(kNormalClip);
    if (text_Timer) text_Timer->SetText(GameMgr::GetTimeFormat(seconds));
}

void ArcadeCountdown::UpdateTime(int seconds) {
    if (text_Timer) text_Timer->SetText(GameMgr::GetTimeFormat(seconds));
    // Going from 16 to 15 starts the hurried clip once, and 14 finds lastTime set and changes
    // nothing. If the count climbs back above 15, the calm clip returns and the shaking is called
    // off.
    if (seconds > kLastSeconds && lastTime) {
        lastTime = false;
        Play(kNormalClip);
        if (GameMgr::Instance) GameMgr::Instance->Game_ShakeTip(false);
    } else if (seconds <= kLastSeconds && !lastTime) {
        lastTime = true;
        Play(kLastClip);
        if (GameMgr::Instance) GameMgr::Instance->Game_ShakeTip(true);
    }
}

void ArcadeCountdown::Stop() {
    lastTime = false;
    Play(kNormalClip);
}
