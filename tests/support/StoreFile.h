#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// What another process reading a store file sees: the first column of the first row of `sql` (with
// `key` bound to ?1 when given) as committed, or "-" when there is none.
inline std::string CommittedScalar(const std::filesystem::path& file, const char* sql,
                                   const char* key = nullptr) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string out = "-";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        if (key != nullptr) sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// The committed value of one key.
inline std::string CommittedValue(const std::filesystem::path& file, const char* key) {
    return CommittedScalar(file, "SELECT value FROM prefs WHERE key = ?1", key);
}
