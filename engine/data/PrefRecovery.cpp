#include "engine/data/PrefRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Larger than any store the game writes by far; a bigger file is not read into memory.
constexpr uintmax_t kMaxImageBytes = uintmax_t{256} << 20;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                           : std::string();
}

// One row as the store reads it; false for a kind this version does not know.
bool ToEntry(sqlite3_stmt* s, PrefEntry& e) {
    const int kind = sqlite3_column_int(s, 1);
    if (kind != kKindInt && kind != kKindText) return false;
    e.key = Text(s, 0);
    e.kind = kind == kKindText ? PrefKind::Text : PrefKind::Int;
    if (e.kind == PrefKind::Text)
        e.textValue = Text(s, 2);
    else
        e.intValue =
            static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 2), INT_MIN, INT_MAX));
    return true;
}

// Steps through one query; false with `problem` set when it stopped on an error.
template <class Keep>
bool Scan(sqlite3* db, const char* sql, Keep keep, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        PrefEntry e;
        if (ToEntry(s.get(), e) && !keep(std::move(e))) return true;
    }
    if (rc == SQLITE_DONE) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

PrefRecovery::Rows ScanRows(sqlite3* db) {
    PrefRecovery::Rows out;
    const bool complete = Scan(
        db, "SELECT key, kind, value FROM prefs ORDER BY key",
        [&](PrefEntry e) {
            out.rows.push_back(std::move(e));
            return true;
        },
        out.problem);
    if (complete) return out;
    // Past the damage: from the other end back to the last key read forwards.
    const size_t forward = out.rows.size();
    std::string ignored;
    Scan(
        db, "SELECT key, kind, value FROM prefs ORDER BY key DESC",
        [&](PrefEntry e) {
            if (forward > 0 && e.key <= out.rows[forward - 1].key) return false;
            out.rows.push_back(std::move(e));
            return true;
        },
        ignored);
    return out;
}

// The main file's bytes as an in-memory database; null (with `problem`) when they cannot be read.
Db OpenImage(const fs::path& file, std::string& problem) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0 || size > kMaxImageBytes) {
        problem = ec ? ec.message() : size == 0 ? "empty file" : "file too large to read";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        problem = "cannot read the file";
        return nullptr;
    }
    // An image cannot have a journal beside it: read a WAL store as a plain one.
    if (bytes.size() >= 20 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        problem = "no memory";
        return nullptr;
    }
    Db db(raw);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (image == nullptr) {
        problem = "no memory";
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), image);
    const auto n = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(db.get(), "main", image, n, n,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        problem = sqlite3_errmsg(db.get());
        return nullptr;
    }
    return db;
}

PrefRecovery::Rows FromImage(const fs::path& file) {
    PrefRecovery::Rows out;
    Db db = OpenImage(file, out.problem);
    if (!db) return out;
    // As SQLite's own recovery does: a file shorter than its header says is read as far as it goes.
    sqlite3_exec(db.get(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    return ScanRows(db.get());
}

}  // namespace

PrefRecovery::Rows PrefRecovery::ReadCopy(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc == SQLITE_OK) {
        Rows through = ScanRows(db.get());
        if (through.problem.empty()) return through;
    }
    return FromImage(file);
}

PrefRecovery::Rows PrefRecovery::Salvage(const fs::path& file) {
    return FromImage(file);
}

}  // namespace eng
