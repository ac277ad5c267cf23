#pragma once

#include <memory>

#include "engine/data/PrefStore.h"

namespace eng {

// Makes a store the current one for a scope (a test's fresh store) and puts the previous one back.
class ScopedPrefStore {
public:
    explicit ScopedPrefStore(std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory());
    ~ScopedPrefStore();
    ScopedPrefStore(const ScopedPrefStore&) = delete;
    ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

    PrefStore& Store() const { return PrefStore::Current(); }

private:
    std::unique_ptr<PrefStore> previous_;
};

}  // namespace eng
