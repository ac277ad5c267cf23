/*
 * Keeps what SetCurrent returns and passes it back on destruction; nested scopes must end in
 * reverse order.
 */
#include "engine/data/ScopedPrefStore.h"

namespace eng {

ScopedPrefStore::ScopedPrefStore(std::unique_ptr<PrefStore> store)
    : previous_(PrefStore::SetCurrent(std::move(store))) {}

ScopedPrefStore::~ScopedPrefStore() {
    PrefStore::SetCurrent(std::move(previous_));
}

}  // namespace eng
