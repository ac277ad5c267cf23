#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animation;
class Image;
class Text;
}  // namespace eng

// The combo meter. Each meld scores the current count (1 to 5) and raises it; a meld more than 6 s
// after the last one starts again from 1. Prop 4 freezes the lapse for 30 s. Both spans are named
// tweens that stay alive when they finish, so they can be restarted by name.
class BatterItem : public eng::Component {
public:
    static constexpr const char* kBatterTimer = "BatterTimer";
    static constexpr const char* kFreezeTimer = "FreezeTimer";
    static constexpr float kBatterSeconds = 6;
    static constexpr float kFreezeSeconds = 30;
    static constexpr int kMaxCount = 5;

    eng::Image* batter_Fill = nullptr;
    int batter_Count = 1;
    eng::Text* text_Scores = nullptr;  // written by the score setter of DataMgr
    eng::Text* text_AddEff = nullptr;
    eng::Animation* ani_Scores = nullptr;
    eng::Color color_Normal = eng::Color::White();  // scene values
    eng::Color color_Disable = eng::Color::White();
    bool freezing = false;

    // When play starts: the lapse timer runs, the freeze timer waits.
    void Init();
    // When a level is prepared: count 1, bar full, both timers paused.
    void Reset();
    // One meld.
    void Battering();
    void SetBatterState(bool freeze);
    void SetScoreEff(int score);

    void OnDestroy() override;

private:
    void MakeTimer(const char* id, float seconds, void (BatterItem::*done)());
    void Lapse() { batter_Count = 1; }
    void Thaw() { SetBatterState(false); }
    void SetBarColor(const eng::Color& c) const;
    // The "+N" of a meld, made once for each language rather than at every meld.
    const std::string& PlusText(int score);

    std::array<std::string, kMaxCount + 1> plusTexts_;
    std::string otherText_;  // a count past kMaxCount
    uint64_t plusGeneration_ = UINT64_MAX;
};
