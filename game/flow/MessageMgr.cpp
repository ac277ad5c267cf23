/*
 * Shows and hides the message strip and the tip bubble by scaling them up and down. The static
 * calls pass to the current Instance and do nothing while there is none. Each display runs as a
 * chain: a growing tween, then a task that waits, then a shrinking tween whose end switches the
 * object off. Every new step first kills the tween that is still running on its object, so two of
 * them do not pull at the same scale.
 */
#include "game/flow/MessageMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

MessageMgr* MessageMgr::Instance = nullptr;

void MessageMgr::Awake() {
    Instance = this;
    if (tips) tips->SetActive(false);
    if (content) content->Owner().SetActive(false);
}

void MessageMgr::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a successor that has already awoken
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

void MessageMgr::ShowMessage(const std::string& msg) {
    if (Instance) Instance->Message(msg);
}

void MessageMgr::HideMessage() {
    if (Instance) Instance->CloseMessage();
}

void MessageMgr::ShowTips(const std::string& msg, float duration, std::function<void()> action) {
    if (Instance) Instance->Tips(msg, duration, std::move(action));
}

bool MessageMgr::ShowTips() {
    return Instance && Instance->tips && Instance->tips->ActiveSelf();
}

void MessageMgr::HideTips() {
    if (Instance) Instance->CloseTips();
}

void MessageMgr::Message(const std::string& msg) {
    if (!content) return;
    // A newer message replaces the older one, and its 2 s count from its own arrival.
    StopTask(messageTask_);
    // A strip that is just closing must be stopped here, or the end of its shrinking would switch
    // it off under the new message.
    eng::Tweens::Kill(content->Owner());
    if (text_Message) text_Message->SetText(msg);
    content->Owner().SetActive(true);
    content->SetLocalScale({0, 1, 1});
    eng::Ref<MessageMgr> self(this);
    eng::Tweens::ScaleX(*content, 1, kGrowSeconds).OnComplete([self] {
        // The wait starts once the strip has grown, so at normal speed a message takes about 0.25
        // + 2 + 0.25 = 2.5 s from call to gone. The Ref covers a manager destroyed in the
        // meantime.
        if (MessageMgr* m = self.Get()) m->messageTask_ = m->StartTask(m->HideMessageLater());
    });
}

eng::Task MessageMgr::HideMessageLater() {
    co_await eng::WaitRealtime{kMessageSeconds};
    CloseMessage();
}

void MessageMgr::CloseMessage() {
    if (!content || !content->Owner().ActiveSelf()) return;
    StopTask(messageTask_);
    eng::Tweens::Kill(content->Owner());
    eng::Transform* strip = content;
    eng::Tweens::ScaleX(*strip, 0, kGrowSeconds).OnComplete([strip] { strip->Owner().SetActive(false); });
}

void MessageMgr::Tips(const std::string& msg, float duration, std::function<void()> action) {
    if (!tips) return;
    eng::Tweens::Kill(*tips);
    if (text_Tips) text_Tips->SetText(msg);
    tips->SetActive(true);
    tips->GetTransform().SetLocalScale(eng::Vec3(0));
    eng::Ref<MessageMgr> self(this);
    eng::Tweens::Scale(tips->GetTransform(), 1.0f, kGrowSeconds)
        .OnComplete([self, duration, action = std::move(action)] {
            MessageMgr* m = self.Get();
            if (m && duration > 0) m->StartTask(m->HideTipsLater(duration, action));
        });
}

eng::Task MessageMgr::HideTipsLater(float duration, std::function<void()> action) {
    co_await eng::WaitRealtime{duration};
    // Without arguments this is the query, not the call that opens a bubble. The action below runs
    // even if the bubble was hidden during the wait.
    if (ShowTips()) CloseTips();
    if (action) action();
}

void MessageMgr::CloseTips() {
    // The bubble stays active while it shrinks, so a second call in that time restarts the
    // shrinking from the current scale.
    if (!tips || !tips->ActiveSelf()) return;
    eng::Tweens::Kill(*tips);
    eng::SceneObject* bubble = tips;
    eng::Tweens::Scale(bubble->GetTransform(), 0.0f, kGrowSeconds).OnComplete([bubble] {
        bubble->SetActive(false);
    });
}
