#include <gtest/gtest.h>

#include "engine/data/PrefStore.h"

namespace {

// No test writes into the developer's own preference folder by accident: until a test installs its
// own store, the current one lives in memory.
class InMemoryPreferences : public testing::Environment {
public:
    void SetUp() override { eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory()); }
    void TearDown() override { eng::PrefStore::SetCurrent(nullptr); }
};

[[maybe_unused]] testing::Environment* const kInMemoryPreferences =
    testing::AddGlobalTestEnvironment(new InMemoryPreferences);

}  // namespace
