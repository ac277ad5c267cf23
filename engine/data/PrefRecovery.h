#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/PrefStore.h"

namespace eng {

// What can still be read from a store file that cannot be used as a store. Nothing here writes to the
// file or its journal: both work on SQLite's read-only view or on a copy of the file's bytes in memory.
class PrefRecovery {
public:
    struct Rows {
        std::vector<PrefEntry> rows;
        // Why not every row could be read; empty when they all were.
        std::string problem;
    };

    // An intact file that cannot be opened for writing (locked, read-only, disk full): through SQLite
    // read-only, its journal included, else from the main file's bytes alone.
    static Rows ReadCopy(const std::filesystem::path& file);
    // A damaged file, row by row: in key order up to the first page that cannot be read, then from the
    // last key backwards down to it.
    static Rows Salvage(const std::filesystem::path& file);
};

}  // namespace eng
