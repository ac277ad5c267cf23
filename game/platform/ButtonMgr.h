#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
}

// A button whose presence depends on the distribution channel (privacy policy, customer service, more
// games, exit, the age-rating badge, the language switch, a test video). It hides itself on its first
// frame and shows again when its channel has it.
class ButtonMgr : public eng::Component {
public:
    enum class BTN : int32_t { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7 };

    BTN name = BTN::EXIT;
    eng::Button* btn = nullptr;

    // Where the age badge pictures live; the age in years follows.
    static constexpr const char* kAgePictures = "My/Textrues/";

    void Start() override;

    void exit();
    void clickYS();
    void more();
    void changeLang();
    void clickReward();

    // Whether a role's button shows on a channel.
    static bool ShownOn(BTN role, const std::string& channel);

private:
    void Dispatch();
    void ShowAge();
};
