#pragma once

#include <filesystem>
#include <string>

// Whether writing `file` would write over the saved game of a run given `dataDir` (empty: the
// default folder): the store itself or its journal files.
bool IsSaveFile(const std::filesystem::path& file, const std::string& dataDir);
