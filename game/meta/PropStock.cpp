/*
 * Reads and raises the four prop counts through DataMgr; the class keeps no count of its own.
 */
#include "game/meta/PropStock.h"

#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "game/flow/DataMgr.h"

void PropStock::Add(const Amounts& amounts) {
    // One reward, one write: all four props or none.
    eng::PrefStore::Transaction reward;
    for (int i = 0; i < 4; ++i) {
        const int n = amounts[static_cast<size_t>(i)];
        // Index 0 is prop 1, hence i + 1; a zero amount causes no write.
        if (n != 0) DataMgr::SetPropCount(i + 1, eng::SaturatingAdd(DataMgr::PropCount(i + 1), n));
    }
}

PropStock::Amounts PropStock::Held() {
    return {DataMgr::Prop1_Count(), DataMgr::Prop2_Count(), DataMgr::Prop3_Count(), DataMgr::Prop4_Count()};
}
