/*
 * Receives the host's reward message and passes it on through Constant's rewardEvent, and runs a
 * two-press wipe of the saved data. Ensure gives each caller the same persistent node. Update
 * watches the Delete key, and ResetKey keeps the time until which a second press counts.
 */
#include "game/platform/RewardNode.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/input/Input.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"

RewardNode& RewardNode::Ensure(eng::World& world) {
    if (eng::SceneObject* existing = world.Find(kObjectName, true))
        if (auto* node = existing->GetComponent<RewardNode>()) return *node;
    eng::SceneObject& obj = world.CreateObject(kObjectName);
    obj.SetDontDestroyOnLoad();
    return *obj.AddComponent<RewardNode>();
}

void RewardNode::Start() {
    // Covers a node that Ensure did not create, and marks the root of its hierarchy instead of the
    // node itself.
    GetTransform().Root()->Owner().SetDontDestroyOnLoad();
}

void RewardNode::OnHostMessage(const std::string& method, const std::string&) {
    if (method == "RewardSuccess")
        RewardSuccess();
    else
        eng::Log::Error("RewardNode: unknown host message " + method);
}

void RewardNode::RewardSuccess() {
    if (Constant::Debug()) eng::Log::Info("RewardSuccess");
    if (Constant::instance) Constant::instance->rewardEvent.Invoke();
}

void RewardNode::Update() {
    if (GetWorld().GetService<eng::Input>().KeyPressed(eng::Key::Delete)) ResetKey();
}

void RewardNode::ResetKey() {
    // A player's progress is never one key away: the reset exists in debug builds only and asks twice.
    if (!GameMgr::Instance || !GameMgr::Instance->debug) return;
    const double now = GetWorld().GetTime().RealTime();
    // A first press at 10.0 s arms the reset until 13.0; a second at 12.5 deletes, while one at
    // 13.5 only arms it again.
    if (now > armedUntil_) {
        armedUntil_ = now + kResetConfirmSeconds;
        eng::Log::Info("开发重置：3 秒内再按一次 Delete 将删除全部存档");
        MessageMgr::ShowMessage(LocalizationManager::Text("msg.reset_again"));
        return;
    }
    // Disarmed before deleting, so the next press has to start over.
    armedUntil_ = -1;
    eng::PrefStore& store = eng::PrefStore::Current();
    // Counted before DeleteAll, since the log line below reports how many entries were removed.
    const size_t keys = store.Entries().size();
    store.DeleteAll();
    DataMgr::ResetForLaunch();
    eng::World& world = GetWorld();
    eng::Log::Info("开发重置：已删除全部存档（" + std::to_string(keys) + " 项）" +
                   (world.ActiveScene().empty() ? std::string() : "，重新载入场景 " + world.ActiveScene()));
    if (!world.ActiveScene().empty()) world.LoadScene(world.ActiveScene());
}
