// A prefs.db as it may be found on a device (damaged, foreign, of a later version): opened as the game
// opens it (moved aside and salvaged when damaged), every value read back, one written.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
// In memory where the machine has it: every input is a file written, opened and removed.
fs::path Folder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path folder = base / ("meldheap-fuzz-store-" + std::to_string(getpid()));
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    std::ofstream(Folder() / "prefs.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto store = eng::PrefStore::OpenDirectory(Folder());
        for (const eng::PrefEntry& e : store->Entries()) {
            store->GetInt(e.key, 0);
            store->GetString(e.key, "");
        }
        eng::PrefStore::Transaction event(*store);
        store->SetInt("Level", 2);
        store->SetString("LevelCompletedData", "{}");
    }
    fs::remove_all(Folder(), ec);
    return 0;
}
