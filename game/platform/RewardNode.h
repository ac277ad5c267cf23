#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/host/HostBridge.h"

namespace eng {
class World;
}

// The scene object the host addresses when a rewarded video has been watched ("RewardSuccess"). It
// survives scene changes so the host can always reach it.
//
// It also carries the development reset: with the debug switch on, Delete pressed twice within 3 s
// deletes every stored preference and restarts the scene as on a first launch.
class RewardNode : public eng::Component, public eng::MessageReceiver {
public:
    static constexpr const char* kObjectName = "RewardNode";
    static constexpr double kResetConfirmSeconds = 3.0;

    void Start() override;
    void Update() override;

    void RewardSuccess();
    void OnHostMessage(const std::string& method, const std::string& arg) override;

    // The node of this world, made when there is none yet (every scene that may be first calls it).
    static RewardNode& Ensure(eng::World& world);

private:
    void ResetKey();

    double armedUntil_ = -1;
};
