#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
class Text;
class Transform;
}  // namespace eng

// Two kinds of passing text: a message strip that shows for 2 s, and a tip bubble that stays for a
// given time or until it is hidden. Their animations run on scaled time, their waits on real time.
class MessageMgr : public eng::Component {
public:
    static MessageMgr* Instance;

    eng::Transform* content = nullptr;  // the strip
    eng::Text* text_Message = nullptr;
    eng::SceneObject* tips = nullptr;  // the bubble
    eng::Text* text_Tips = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static void ShowMessage(const std::string& msg);
    static void HideMessage();
    // duration <= 0 keeps the bubble up until HideTips; action then never runs.
    static void ShowTips(const std::string& msg, float duration, std::function<void()> action = {});
    // Whether the bubble is showing.
    static bool ShowTips();
    static void HideTips();

    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kMessageSeconds = 2.0f;

private:
    void Message(const std::string& msg);
    void CloseMessage();
    void Tips(const std::string& msg, float duration, std::function<void()> action);
    void CloseTips();
    eng::Task HideMessageLater();
    eng::Task HideTipsLater(float duration, std::function<void()> action);

    eng::TaskId messageTask_ = 0;
};
