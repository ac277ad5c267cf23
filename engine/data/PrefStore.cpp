#include "engine/data/PrefStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Leaves a reused statement ready for the next call however the current one ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
    ~ResetOnExit() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* s_;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                           : std::string();
}

int ColumnInt(sqlite3_stmt* s, int column) {
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, column), INT_MIN, INT_MAX));
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted += '\'';
    quoted += key;
    quoted += '\'';
    return quoted;
}

// "20241005-140322" in local time, for the name of a file moved aside.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file to "<file>.corrupt-<timestamp>" and its journal alongside; drops the shared-memory
// index, which only describes the journal. Empty on success, else what failed.
std::string MoveAside(const fs::path& file, fs::path& moved) {
    const std::string stamp = ".corrupt-" + Timestamp();
    moved = WithSuffix(file, stamp);
    for (int n = 2; Exists(moved); ++n) moved = WithSuffix(file, stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, moved, ec);
    if (ec) return ec.message();
    // A journal left next to a fresh file would be replayed into it.
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path side = WithSuffix(file, journal);
        if (!Exists(side)) continue;
        fs::rename(side, WithSuffix(moved, journal), ec);
        if (ec && !fs::remove(side, ec)) return side.string() + ": " + ec.message();
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return {};
}

}  // namespace

struct PrefStore::OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
    // A busy or out-of-memory database is not broken: it must not be moved aside.
    bool Damaged() const {
        const int base = code & 0xff;
        return base != SQLITE_BUSY && base != SQLITE_LOCKED && base != SQLITE_NOMEM;
    }
    void Set(int rc, std::string why) {
        code = rc;
        reason = std::move(why);
    }
};

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}
void PrefStore::DatabaseDeleter::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

namespace {

// One-row query of a single value; false on failure (rc and message in `failure`-style outputs).
bool QueryOne(sqlite3* db, const char* sql, std::string& text, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(raw);
    const bool ok = rc == SQLITE_ROW;
    if (ok) {
        text = ColumnText(raw, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return ok;
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

std::string Columns(sqlite3* db, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc =
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw, nullptr);
    std::string names;
    if (rc != SQLITE_OK) return names;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!names.empty()) names += ',';
        names += ColumnText(raw, 0);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(raw);
    return names;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::TryOpen(const fs::path& file, OpenFailure& failure) {
    const bool inMemory = file.empty();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw, flags, nullptr);
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->db_.reset(raw);
    store->file_ = file;
    sqlite3* db = raw;
    auto fail = [&](const std::string& what) {
        failure.Set(rc, what + (db != nullptr ? std::string(": ") + sqlite3_errmsg(db) : std::string()));
        return nullptr;
    };
    if (rc != SQLITE_OK || db == nullptr) return fail("cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing a file that failed the checks must not fold its journal into it: both are kept as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        rc = SQLITE_READONLY;
        return fail("read-only");
    }
    // Checks first, so a file that is not ours is moved aside exactly as it was found.
    std::string text;
    if (!QueryOne(db, "PRAGMA quick_check(1)", text, rc)) return fail("integrity check failed");
    if (text != "ok") {
        rc = SQLITE_CORRUPT;
        failure.Set(rc, "damaged (" + text + ")");
        return nullptr;
    }
    if (!QueryOne(db, "PRAGMA user_version", text, rc)) return fail("cannot read the schema version");
    if (text == "0") {
        // A new file; IMMEDIATE so two processes starting together do not both create the table.
        if (!Exec(db, "BEGIN IMMEDIATE", rc)) return fail("cannot start the schema");
        const auto rollback = [db] {
            int ignored;
            Exec(db, "ROLLBACK", ignored);
        };
        std::string tables;
        if (!QueryOne(db, "SELECT count(*) FROM sqlite_master", tables, rc) ||
            !QueryOne(db, "PRAGMA user_version", text, rc)) {
            fail("cannot read the schema");
            rollback();
            return nullptr;
        }
        if (text == "0" && tables != "0") {
            rollback();
            failure.Set(SQLITE_NOTADB, "holds other tables and no schema version");
            return nullptr;
        }
        if (text == "0") {
            if (!Exec(db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                      "WITHOUT ROWID",
                      rc) ||
                !Exec(db, "PRAGMA user_version=1", rc)) {
                fail("cannot create the schema");
                rollback();
                return nullptr;
            }
            text = std::to_string(kSchemaVersion);
        }
        if (!Exec(db, "COMMIT", rc)) return fail("cannot create the schema");
    }
    if (text != std::to_string(kSchemaVersion)) {
        rc = SQLITE_NOTADB;
        failure.Set(rc, "schema version " + text + ", expected " + std::to_string(kSchemaVersion));
        return nullptr;
    }
    if (const std::string columns = Columns(db, rc); columns != "key,kind,value") {
        if (rc == SQLITE_OK) rc = SQLITE_NOTADB;
        failure.Set(rc, "unexpected columns (" + columns + ")");
        return nullptr;
    }
    if (!inMemory && (!QueryOne(db, "PRAGMA journal_mode=WAL", text, rc) || text != "wal")) {
        return fail("cannot switch to WAL (" + text + ")");
    }
    if (!Exec(db, "PRAGMA synchronous=NORMAL", rc)) return fail("cannot set synchronous");
    if (!store->Prepare(failure)) return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

bool PrefStore::Prepare(OpenFailure& failure) {
    const struct {
        Statement* target;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&put_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&all_, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    for (const auto& s : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), s.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        s.target->reset(raw);
        if (rc != SQLITE_OK) {
            failure.Set(rc, std::string("cannot prepare statements: ") + sqlite3_errmsg(db_.get()));
            return false;
        }
    }
    return true;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    OpenFailure failure;
    if (auto store = TryOpen(fs::path(), failure)) return store;
    // Without even that, every read answers its default and writes are dropped.
    Log::Error("in-memory preference store cannot be created (" + failure.reason +
               "); preferences will not be kept");
    return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path() && !fs::create_directories(file.parent_path(), ec) && ec) {
        Log::Error("preference folder " + file.parent_path().string() + " cannot be created (" +
                   ec.message() + "); preferences are kept in memory for this run only");
        return OpenInMemory();
    }
    OpenFailure failure;
    if (auto store = TryOpen(file, failure)) return store;
    if (!failure.Damaged() || !fs::exists(fs::symlink_status(file, ec))) {
        Log::Error("preference store " + name + " cannot be opened (" + failure.reason +
                   "); preferences are kept in memory for this run only");
        return OpenInMemory();
    }
    // Keep the broken file (and its journal) for inspection under one name; a fresh store takes its place.
    fs::path moved;
    if (const std::string error = MoveAside(file, moved); !error.empty()) {
        Log::Error("preference store " + name + " is unusable (" + failure.reason +
                   ") and cannot be moved aside (" + error +
                   "); preferences are kept in memory for this run only");
        return OpenInMemory();
    }
    OpenFailure fresh;
    if (auto store = TryOpen(file, fresh)) {
        Log::Error("preference store " + name + " was unusable (" + failure.reason + "); moved it to " +
                   moved.string() + " and started a fresh store");
        return store;
    }
    Log::Error("preference store " + name + " was unusable (" + failure.reason + "), moved it to " +
               moved.string() + ", and a fresh one cannot be created (" + fresh.reason +
               "); preferences are kept in memory for this run only");
    return OpenInMemory();
}

std::unique_ptr<PrefStore> PrefStore::OpenDirectory(const fs::path& dir) {
    if (dir.empty()) {
        Log::Error("no folder for the preference store; preferences are kept in memory for this run only");
        return OpenInMemory();
    }
    return OpenFile(dir / kFileName);
}

fs::path PrefStore::DefaultDirectory() {
    // XDG wants an absolute path; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "meldheap";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return {};
    return fs::path(home) / ".local" / "share" / "meldheap";
}

namespace {

std::unique_ptr<PrefStore>& CurrentSlot() {
    static std::unique_ptr<PrefStore> slot;
    return slot;
}

}  // namespace

PrefStore& PrefStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        slot = OpenDirectory(DefaultDirectory());
        Log::Info("preferences: " +
                  (slot->File().empty() ? std::string("in memory") : slot->File().string()));
    }
    return *slot;
}

std::unique_ptr<PrefStore> PrefStore::SetCurrent(std::unique_ptr<PrefStore> store) {
    return std::exchange(CurrentSlot(), std::move(store));
}

PrefStore::~PrefStore() {
    // Statements go before the connection that made them.
    get_.reset();
    put_.reset();
    delete_.reset();
    deleteAll_.reset();
    all_.reset();
}

bool PrefStore::Find(std::string_view key) const {
    if (!get_) return false;
    BindText(get_.get(), 1, key);
    const int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("preference read of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_.get()));
    }
    return false;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    if (!get_) return defaultValue;
    ResetOnExit reset(get_.get());
    if (!Find(key) || sqlite3_column_int(get_.get(), 0) != kKindInt) return defaultValue;
    return ColumnInt(get_.get(), 1);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!get_) return std::string(defaultValue);
    ResetOnExit reset(get_.get());
    if (!Find(key) || sqlite3_column_int(get_.get(), 0) != kKindText) return std::string(defaultValue);
    return ColumnText(get_.get(), 1);
}

bool PrefStore::HasKey(std::string_view key) const {
    if (!get_) return false;
    ResetOnExit reset(get_.get());
    return Find(key);
}

void PrefStore::CheckStep(std::string_view key, const char* what, int rc) const {
    if (rc == SQLITE_DONE) return;
    Log::Error(std::string("preference ") + what + (key.empty() ? std::string() : " of key " + Quoted(key)) +
               " failed: " + sqlite3_errmsg(db_.get()));
}

void PrefStore::CheckWrite(std::string_view key, const char* what, int rc) {
    CheckStep(key, what, rc);
    if (rc == SQLITE_DONE && commitHook_) commitHook_();
}

void PrefStore::SetInt(std::string_view key, int value) {
    if (!put_) return;
    ResetOnExit reset(put_.get());
    BindText(put_.get(), 1, key);
    sqlite3_bind_int(put_.get(), 2, kKindInt);
    sqlite3_bind_int64(put_.get(), 3, value);
    CheckWrite(key, "write", sqlite3_step(put_.get()));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!put_) return;
    ResetOnExit reset(put_.get());
    BindText(put_.get(), 1, key);
    sqlite3_bind_int(put_.get(), 2, kKindText);
    BindText(put_.get(), 3, value);
    CheckWrite(key, "write", sqlite3_step(put_.get()));
}

void PrefStore::DeleteKey(std::string_view key) {
    if (!delete_) return;
    ResetOnExit reset(delete_.get());
    BindText(delete_.get(), 1, key);
    CheckWrite(key, "delete", sqlite3_step(delete_.get()));
}

void PrefStore::DeleteAll() {
    if (!deleteAll_) return;
    ResetOnExit reset(deleteAll_.get());
    CheckWrite({}, "delete-all", sqlite3_step(deleteAll_.get()));
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    if (!all_) return entries;
    ResetOnExit reset(all_.get());
    int rc;
    while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
        PrefEntry e;
        e.key = ColumnText(all_.get(), 0);
        e.kind = sqlite3_column_int(all_.get(), 1) == kKindText ? PrefKind::Text : PrefKind::Int;
        if (e.kind == PrefKind::Text) {
            e.textValue = ColumnText(all_.get(), 2);
        } else {
            e.intValue = ColumnInt(all_.get(), 2);
        }
        entries.push_back(std::move(e));
    }
    CheckStep({}, "listing", rc);
    return entries;
}

}  // namespace eng
