#include "game/meta/PropStock.h"

#include "game/flow/DataMgr.h"

void PropStock::Add(const Amounts& amounts) {
    for (int i = 0; i < 4; ++i) {
        const int n = amounts[static_cast<size_t>(i)];
        if (n != 0) DataMgr::SetPropCount(i + 1, DataMgr::PropCount(i + 1) + n);
    }
}

PropStock::Amounts PropStock::Held() {
    return {DataMgr::Prop1_Count(), DataMgr::Prop2_Count(), DataMgr::Prop3_Count(), DataMgr::Prop4_Count()};
}
