#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"

// The driver on a headless game over a store of the test's own. A test's constructor sets what the
// launch should find in the store, then calls Start.
class DriverFixture : public ::testing::Test {
public:
    DriverFixture() { LaunchState::Reset(); }
    ~DriverFixture() override {
        driver.reset();
        session.reset();
        LaunchState::Reset();
    }
    void Start(const AppOptions& options, uint64_t seed, Driver::Shooter shooter = {}) {
        eng::Random::Seed(seed);
        session = std::make_unique<Session>(options);
        driver = std::make_unique<Driver>(*session, std::move(shooter));
    }
    nlohmann::ordered_json Run(const std::string& line) {
        bool quit = false;
        return driver->Execute(line, quit);
    }

    eng::ScopedPrefStore store;
    std::unique_ptr<Session> session;
    std::unique_ptr<Driver> driver;
};
