/*
 * Shows the health screen for a while or goes straight to the game scene, as the channel decides,
 * and sets the launch language on both paths.
 */
#include "game/platform/Health.h"

#include "engine/core/World.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"

bool Health::Skips(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void Health::Awake() {
    const std::string channel = Constant::getChannel();
    if (!Skips(channel)) return;
    handedOver_ = true;
    if (health) health->SetActive(false);
    GetWorld().LoadScene(kGameScene);
    SetLanguage(channel);
}

void Health::Start() {
    // Without this check a Start that still follows the hand-over would show the screen and load
    // the game scene a second time.
    if (handedOver_) return;
    if (health) health->SetActive(true);
    StartTask(LoadGameLater());
    SetLanguage(Constant::getChannel());
}

void Health::SetLanguage(const std::string& channel) {
    LocalizationManager::ChooseAtLaunch(channel, forcedLang);
}

eng::Task Health::LoadGameLater() {
    co_await eng::WaitSeconds{kShowSeconds};
    GetWorld().LoadScene(kGameScene);
}
