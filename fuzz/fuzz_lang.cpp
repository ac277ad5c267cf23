// assets/My/lang.txt: every line split into the two string tables, faulty lines logged and skipped.
#include "fuzz/FuzzSupport.h"
#include "game/platform/LangTable.h"
#include "game/platform/LocalizationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LangTable table = LangTable::Parse(FuzzSupport::Text(data, size), "My/lang");
    if (table.zh.size() != table.en.size()) __builtin_trap();
    for (const auto& [key, text] : table.en) LocalizationManager::Format(text, {key, "7"});
    return 0;
}
