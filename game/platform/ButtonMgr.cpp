/*
 * Decides at start whether a channel-dependent button is visible and passes its clicks to the host
 * bridge. Start hides the object, asks Constant for the reward flag or the channel, and shows the
 * object again when ShownOn agrees; the age badge then settles its picture. Clicks come in through
 * the listener, which Dispatch routes by role, or through the public methods, which call the
 * bridge or the language choice directly.
 */
#include "game/platform/ButtonMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"

// REWARD ignores `channel` and asks the bridge's own flag. In test mode getChannel gives "none",
// so EXIT and AGE show while MOREGAME, YINSI and KEFU stay hidden.
bool ButtonMgr::ShownOn(BTN role, const std::string& channel) {
    switch (role) {
        case BTN::REWARD:
            return Constant::getReward();
        case BTN::MOREGAME:
            return channel == "oppo";
        case BTN::YINSI:
            return channel != "none" && channel != "overseas";
        case BTN::KEFU:
            return channel == "oppo" || channel == "vivo" || channel == "hwedu";
        case BTN::EXIT:
            return true;
        case BTN::AGE:
            return channel != "overseas";
        case BTN::LANG:
            return channel == "hw" || (Constant::instance && Constant::instance->languageOnEveryChannel);
    }
    // A value that matches no enumerator, such as 1, ends here and keeps the button hidden.
    return false;
}

void ButtonMgr::Start() {
    GameObject().SetActive(false);
    if (!btn) btn = GetComponent<eng::Button>();
    eng::Ref<ButtonMgr> self(this);
    if (btn)
        btn->onClick.AddListener([self] {
            // The reference is tested at click time, because the button can outlive this
            // component.
            if (self) self->Dispatch();
        });
    // Every role asks the host for the channel anew.
    const bool shown = name == BTN::REWARD ? ShownOn(name, {}) : ShownOn(name, Constant::getChannel());
    if (!shown) return;
    GameObject().SetActive(true);
    if (name == BTN::AGE) ShowAge();
}

void ButtonMgr::ShowAge() {
    eng::Transform* img = GetTransform().Find("img");
    eng::Transform* label = GetTransform().Find("Text");
    const int age = Constant::getAge();
    // From 18 up the picture goes and the label stays; below 18 it is the other way round. Test
    // mode reports 18, so it takes this branch.
    if (age >= 18) {
        if (img) img->Owner().SetActive(false);
        return;
    }
    if (label) label->Owner().SetActive(false);
    if (!img) return;
    const std::string path = std::string(kAgePictures) + std::to_string(age);
    auto* picture = img->Owner().GetComponent<eng::Image>();
    // For age 8 the path is "My/Textrues/8"; if it is absent or does not load, the code below
    // writes "8+" instead.
    if (picture && eng::Resources::Exists(path)) {
        if (eng::TexturePtr tex = eng::Resources::LoadPicture(path)) {
            picture->SetSprite(eng::MakeSprite(path, tex));
            return;
        }
    }
    // Without the picture the badge keeps its own image; its number follows the age group.
    if (eng::Transform* number = img->Find("Age"))
        if (auto* t = number->Owner().GetComponent<eng::Text>()) t->SetText(std::to_string(age) + "+");
}

void ButtonMgr::Dispatch() {
    switch (name) {
        case BTN::MOREGAME:
            Constant::moreGame();
            break;
        case BTN::YINSI:
            Constant::clickYS();
            break;
        case BTN::KEFU:
            Constant::clickKF();
            break;
        case BTN::EXIT:
            Constant::exit();
            break;
        // These roles do nothing through the listener; clickReward and changeLang are separate
        // entry points.
        case BTN::REWARD:
        case BTN::AGE:
        case BTN::LANG:
            break;
    }
}

void ButtonMgr::exit() {
    Constant::exit();
}

void ButtonMgr::clickYS() {
    Constant::clickYS();
}

void ButtonMgr::more() {
    Constant::moreGame();
}

void ButtonMgr::changeLang() {
    // A stored value other than "zh" switches to "zh", so the result is one of the two known
    // codes.
    const std::string next = eng::PrefStore::Current().GetString("lang") == "zh" ? "en" : "zh";
    LocalizationManager::ChooseByPlayer(next);
}

void ButtonMgr::clickReward() {
    Constant::openVideo([] {
        if (Constant::Debug()) eng::Log::Info("激励回调成功");
    });
}
