/*
 * Shows three reward dialogs over one shared mask and turns button presses into the callbacks of
 * the record each dialog was opened with. A Show method stores the record, counts a new offer,
 * raises the mask and reveals the buttons after a delay or light burst. ButtonClick checks that
 * the dialog is still open before it acts, and the video buttons check again when the answer
 * arrives. Whether a dialog is open is read from its scene object's active flag, and the mask goes
 * down only when no dialog is left.
 */
#include "game/meta/RewardMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/platform/Constant.h"

RewardMgr* RewardMgr::Instance = nullptr;

namespace {

constexpr int kPropHostState = 13;

void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool Active(const eng::SceneObject* o) {
    return o && o->ActiveSelf();
}

void CountRewarded() {
    DataMgr::SetRewarded_Count(eng::SaturatingAdd(DataMgr::Rewarded_Count(), 1));
}

void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

void RewardMgr::Awake() {
    Instance = this;
    SetActive(obj_BoxReward, false);
    SetActive(obj_OtherReward, false);
    // The prop dialog is left as it was found; if it is open, it still needs the mask.
    if (!Active(obj_PropReward)) LowerMask();
}

void RewardMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const char* RewardMgr::KindName(Kind kind) {
    switch (kind) {
        case Kind::Box:
            return "BOX";
        case Kind::Other:
            return "OTHER";
        case Kind::Prop:
            return "PROP";
        case Kind::None:
            break;
    }
    return "none";
}

RewardMgr::Kind RewardMgr::Showing() const {
    if (Active(obj_PropReward)) return Kind::Prop;
    if (Active(obj_OtherReward)) return Kind::Other;
    if (Active(obj_BoxReward)) return Kind::Box;
    return Kind::None;
}

bool RewardMgr::IsShowing(Kind kind) const {
    switch (kind) {
        case Kind::Box:
            return Active(obj_BoxReward);
        case Kind::Other:
            return Active(obj_OtherReward);
        case Kind::Prop:
            return Active(obj_PropReward);
        case Kind::None:
            break;
    }
    // Reached for Kind::None: true when none of the three dialogs is open.
    return Showing() == Kind::None;
}

void RewardMgr::RaiseMask(float alpha) {
    if (!mask) return;
    eng::Tweens::Kill(*mask);
    mask->GameObject().SetActive(true);
    eng::Tweens::Fade(*mask, alpha, kMaskSeconds);
}

void RewardMgr::LowerMask() {
    if (!mask) return;
    // A fade still running would go on changing the alpha after it is set to 0. Starting from 0
    // also lets the next RaiseMask fade in from clear.
    eng::Tweens::Kill(*mask);
    mask->SetAlpha(0);
    mask->GameObject().SetActive(false);
}

void RewardMgr::FillItems(const std::array<eng::SceneObject*, 4>& icons,
                          const std::array<eng::Text*, 4>& texts) {
    for (size_t i = 0; i < icons.size(); ++i) {
        const int n = reward_Param.items[i];  // the record just opened
        if (texts[i]) texts[i]->SetText("x" + std::to_string(n));
        SetActive(icons[i], n > 0);
    }
}

void RewardMgr::BurstLights(eng::SceneObject* lights, eng::SceneObject* thenShow,
                            eng::SceneObject* alsoShow) {
    SoundMgr::PlayOneShot(Clips::BOXOPEN);
    // The tween completes later, so the objects are held through Ref and looked up again then;
    // SetActive skips a null one.
    const auto done = [thenShow = eng::Ref<eng::SceneObject>(thenShow),
                       alsoShow = eng::Ref<eng::SceneObject>(alsoShow)] {
        SetActive(thenShow.Get(), true);
        SetActive(alsoShow.Get(), true);
    };
    // Without lights no tween will ever complete, so the buttons must be shown at once or the
    // player could not answer the dialog.
    if (!lights) {
        done();
        return;
    }
    eng::Transform& t = lights->GetTransform();
    eng::Tweens::Kill(*lights);
    t.SetLocalScale(eng::Vec3(0));
    eng::Tweens::Scale(t, 1.0f, kLightSeconds).SetEase(eng::Ease::OutBack).OnComplete(done);
}

void RewardMgr::Remember(Kind kind, Reward_Param param) {
    // Copy first, then move: reward_Param needs the contents too, since FillItems reads the
    // amounts from it. Remember therefore has to run before FillItems.
    reward_Param = param;
    records_[static_cast<size_t>(kind)] = std::move(param);
}

void RewardMgr::ShowBoxReward(Reward_Param param) {
    Remember(Kind::Box, std::move(param));
    ++offer_;
    RaiseMask(kMaskAlpha);
    SetActive(obj_BoxReward, true);
    SetActive(obj_BoxButtons, false);
    SetActive(row_BoxRewards, false);
    FillItems(obj_BoxRewards, text_BoxTexts);
    // A reveal left over from an earlier opening would show this dialog's icons and buttons too
    // early.
    StopTask(reveal_);
    reveal_ = StartTask(RevealBox());
}

eng::Task RewardMgr::RevealBox() {
    // The icons appear after 1 second and the buttons 0.2 seconds later, so nothing can be pressed
    // before 1.2 seconds.
    co_await eng::WaitSeconds{kBoxRevealSeconds};
    SoundMgr::PlayOneShot(Clips::BOXOPEN);
    SetActive(row_BoxRewards, true);
    co_await eng::WaitSeconds{kBoxButtonsSeconds};
    SetActive(obj_BoxButtons, true);
}

void RewardMgr::ShowOtherReward(Reward_Param param) {
    Remember(Kind::Other, std::move(param));
    ++offer_;
    RaiseMask(kMaskAlpha);
    SetActive(obj_OtherReward, true);
    SetActive(obj_OtherButton, false);
    SetActive(row_OtherRewards, false);
    FillItems(obj_OtherRewards, text_OtnerTexts);
    BurstLights(obj_OtherLights, obj_OtherButton, row_OtherRewards);
}

void RewardMgr::ShowPropReward(Reward_Param param) {
    Remember(Kind::Prop, std::move(param));
    ++offer_;
    RaiseMask(kPropMaskAlpha);
    SetActive(obj_PropReward, true);
    SetActive(obj_PropButtons, false);
    BurstLights(obj_PropLights, obj_PropButtons, nullptr);
    // Only play is paused here; an offer that opens as play stops leaves that state alone.
    if (GameMgr::CompareState(GAME_STATE::GAME)) GameMgr::Instance->state = GAME_STATE::PAUSED;
    Constant::changeState(kPropHostState);
}

void RewardMgr::HideBoxReward() {
    // Otherwise the waiting reveal would still play its sound and switch on the row and buttons of
    // a closed dialog.
    StopTask(reveal_);
    SetActive(obj_BoxReward, false);
    if (Showing() == Kind::None) LowerMask();
}

void RewardMgr::HideOtherReward() {
    SetActive(obj_OtherReward, false);
    if (Showing() == Kind::None) LowerMask();
}

void RewardMgr::HidePropReward() {
    // Read before the dialog is switched off. Hiding a dialog that was not open must not resume a
    // game paused for another reason.
    const bool wasOpen = Active(obj_PropReward);
    SetActive(obj_PropReward, false);
    if (Showing() == Kind::None) LowerMask();
    if (wasOpen && GameMgr::CompareState(GAME_STATE::PAUSED)) GameMgr::Instance->state = GAME_STATE::GAME;
}

void RewardMgr::DeclinePropReward() {
    if (!IsShowing(Kind::Prop)) return;
    // A copy, because callback_Cancel may open a new offer and overwrite the stored record while
    // it runs.
    const Reward_Param offer = Record(Kind::Prop);
    HidePropReward();
    Run(offer.callback_Cancel);
}

void RewardMgr::BoxConfirmed(int times, bool watched) {
    // The callbacks may open the next dialog, which replaces the record they live in.
    const Reward_Param offer = Record(Kind::Box);
    // Closed before the callbacks run, so that a dialog they open is not closed again and keeps
    // its mask.
    HideBoxReward();
    {
        eng::PrefStore::Transaction claim;
        if (watched) CountRewarded();
        // Doubling runs the whole confirm twice: a callback that adds 3 props adds 6. The amounts
        // shown in the dialog play no part in it.
        for (int i = 0; i < times; ++i) Run(offer.callback_Confirm);
    }
    // Runs once even when doubled, and after the claim's scope has ended.
    Run(offer.callback_Gift);
}

void RewardMgr::ButtonClick(const std::string& name) {
    SoundMgr::PlayOneShot(Clips::CLICK);
    // The video may answer after this manager is gone, so the handlers below hold a Ref and test
    // it instead of capturing this.
    eng::Ref<RewardMgr> self(this);
    const int offer = offer_;
    // A press on a dialog that has closed (a second tap, a stale press) does nothing.
    if (name == "BoxReward") {
        if (IsShowing(Kind::Box)) BoxConfirmed(1, false);
    } else if (name == "BoxDouble") {
        if (!IsShowing(Kind::Box)) return;
        Constant::openVideo([self, offer] {
            RewardMgr* m = self.Get();
            // An opening of any kind counts: a video asked for at offer_ 4 pays nothing once
            // another dialog has made it 5, even if a box dialog is showing again.
            if (!m || m->offer_ != offer || !m->IsShowing(Kind::Box)) return;
            m->BoxConfirmed(2, true);
        });
    } else if (name == "OtherReward") {
        if (!IsShowing(Kind::Other)) return;
        const Reward_Param shown = Record(Kind::Other);
        HideOtherReward();
        eng::PrefStore::Transaction claim;
        Run(shown.callback_Confirm);
    } else if (name == "PropReward") {
        if (!IsShowing(Kind::Prop)) return;
        Constant::openVideo([self, offer] {
            RewardMgr* m = self.Get();
            if (!m || m->offer_ != offer || !m->IsShowing(Kind::Prop)) return;
            const Reward_Param accepted = m->Record(Kind::Prop);
            {
                eng::PrefStore::Transaction claim;
                CountRewarded();
                Run(accepted.callback_Confirm);
            }
            // This dialog closes after its confirm, so play that it paused stays paused while the
            // callback runs. The Ref is read again because the callback may have destroyed the
            // manager.
            if (RewardMgr* still = self.Get()) still->HidePropReward();
        });
    } else if (name == "PropCancel") {
        DeclinePropReward();
    }
}
