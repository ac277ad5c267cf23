/*
 * Swaps the global host bridge: the new host is handed over to the bridge, and this object keeps
 * the replaced one until its destructor reinstalls it.
 */
#pragma once

#include <memory>

#include "engine/host/HostBridge.h"
#include "game/platform/SimHost.h"

// Installs a simulated host for a scope and puts the previous one back.
class ScopedHost {
public:
    explicit ScopedHost(SimHost::Answers answers = {}) {
        auto host = std::make_unique<SimHost>(std::move(answers));
        // Taken before the move below, after which host is null.
        host_ = host.get();
        previous_ = eng::HostBridge::Install(std::move(host));
    }
    ~ScopedHost() { eng::HostBridge::Install(std::move(previous_)); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    SimHost& operator*() const { return *host_; }
    SimHost* operator->() const { return host_; }

private:
    SimHost* host_ = nullptr;
    std::unique_ptr<eng::HostBridge> previous_;
};
