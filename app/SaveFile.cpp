/*
 * Brings the given path and the store's path to one canonical form, then compares the first with
 * the store and its side files, so a relative or linked spelling still matches.
 */
#include "app/SaveFile.h"

#include "engine/data/PrefStore.h"

namespace {

std::filesystem::path Normal(const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
    // weakly_canonical accepts a tail that does not exist yet, so a file still to be written
    // resolves too.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(ec ? p : absolute, ec);
    return ec ? absolute : canonical;
}

}  // namespace

bool IsSaveFile(const std::filesystem::path& file, const std::string& dataDir) {
    const std::filesystem::path dir =
        dataDir.empty() ? eng::PrefStore::DefaultDirectory() : std::filesystem::path(dataDir);
    const std::string save = Normal(dir / eng::PrefStore::kFileName).string();
    const std::filesystem::path out = Normal(file);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (out == std::filesystem::path(save + suffix)) return true;
    return false;
}
