/*
 * Keeps integers and texts by key in one SQLite table, reached through prepared statements that
 * live as long as the store. OpenFile lets TryOpen check the file and create or accept its schema;
 * the failure code then sends control either to ReplaceDamaged, which moves the file away and
 * salvages its rows, or to KeepInMemory, which works on a copy. Reads step a shared statement and
 * copy the result out before it is reset. Writes go through Write, which moves the revision,
 * counts failures and, inside a Transaction, marks the event so that End rolls it back. Begin and
 * End must stay paired, because nesting is tracked by a depth counter alone.
 */
#include "engine/data/PrefStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/PrefRecovery.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// The wait happens on the calling thread: a call that finds the file locked can block this long
// before it reports busy.
constexpr int kBusyTimeoutMs = 1000;
// Both kind numbers are stored in the rows, so changing one would make existing values read as the
// wrong kind.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Shared by every store: a value kept from one store never matches a revision of another made later at
// the same address.
std::atomic<uint64_t> gLastRevision{0};

// Leaves a reused statement ready for the next call however the current one ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
    // The reset ends the read that a stepped SELECT holds open and makes the statement bindable
    // again. Clearing the bindings drops the pointers BindText left to the caller's text, which
    // may be gone after the call. The reset repeats the error of a failed step, which the caller
    // has logged by then, so its result is ignored.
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
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must outlive the
    // step. The users of this helper ensure that by holding a ResetOnExit for the same call.
    sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is asked for before its byte count, because fetching it may convert the value and
    // change its length. The result is a copy, since SQLite's buffer dies with the next step or
    // reset; NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                           : std::string();
}

int ColumnInt(sqlite3_stmt* s, int column) {
    // A stored number can be wider than int: 3000000000 comes back as 2147483647 instead of
    // wrapping to a negative value.
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, column), INT_MIN, INT_MAX));
}

// For log lines only: a quote inside the key is not escaped, so the result must not be put into
// SQL.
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
    // The link itself is examined, not its target, so a dangling symbolic link still counts as a
    // taken name. A status that cannot be read counts as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file to "<file>.corrupt-<timestamp>" and its journal alongside; drops the shared-memory
// index, which only describes the journal. Empty on success, else what failed.
std::string MoveAside(const fs::path& file, fs::path& moved) {
    const std::string stamp = ".corrupt-" + Timestamp();
    moved = WithSuffix(file, stamp);
    // A rename would silently replace an earlier file of the same name, so a second move within
    // one second gets "-2" after the timestamp, a third "-3".
    for (int n = 2; Exists(moved); ++n) moved = WithSuffix(file, stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, moved, ec);
    // Returning here leaves the journal beside the file it belongs to.
    if (ec) return ec.message();
    // A journal left next to a fresh file would be replayed into it.
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path side = WithSuffix(file, journal);
        if (!Exists(side)) continue;
        // SQLite finds a journal by the database's name plus a suffix, so it takes the moved
        // file's full new name; a later read of that file can then still use it.
        fs::rename(side, WithSuffix(moved, journal), ec);
        // A journal that cannot be moved is deleted as the second choice. Only when both fail is
        // the move reported as failed.
        if (ec && !fs::remove(side, ec)) return side.string() + ": " + ec.message();
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return {};
}

}  // namespace

// Carries the reason TryOpen gave up. The text ends up in the log, while the code decides in
// OpenFile whether the file is replaced or left alone, so a new failure path must choose its code
// with that in mind.
struct PrefStore::OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
    // Damaged, not a database, or somebody else's tables: moved aside. Anything else (full, locked,
    // read-only, no permission, a later schema we cannot read) may pass, so the file is kept as it is.
    bool NotAStore() const {
        // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
        // 779 & 0xff is 11, SQLITE_CORRUPT.
        const int base = code & 0xff;
        return base == SQLITE_CORRUPT || base == SQLITE_NOTADB;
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
    // The v2 close accepts a connection that still has open statements and delays the real close
    // until they are finalized.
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

bool IsLaterVersion(const std::string& version) {
    int v = 0;
    const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), v);
    // The whole text must be a number: "2" is later, while "1", "-3" and "2x" are not.
    return ec == std::errc() && end == version.data() + version.size() && v > kSchemaVersion;
}

bool HasOurColumns(const std::string& columns) {
    // Commas around the list let each name match only as a whole: "monkey,kind,value" has no
    // ",key," in it. Order and extra columns do not matter.
    const std::string list = "," + columns + ",";
    return list.find(",key,") != std::string::npos && list.find(",kind,") != std::string::npos &&
           list.find(",value,") != std::string::npos;
}

// Joins the column names in table order, such as "key,kind,value". A missing table is not an error
// here: it gives an empty string with rc set to SQLITE_OK, and the caller's comparison rejects it.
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

// Returns a ready store or null with `failure` filled in; an empty path means a database in
// memory. An early return destroys the half-built store, which closes the connection and drops a
// transaction still open on it.
std::unique_ptr<PrefStore> PrefStore::TryOpen(const fs::path& file, OpenFailure& failure) {
    const bool inMemory = file.empty();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw, flags, nullptr);
    std::unique_ptr<PrefStore> store(new PrefStore());
    // Owned before rc is looked at, because SQLite usually hands out a connection even when
    // opening fails, and that one must be closed too.
    store->db_.reset(raw);
    store->file_ = file;
    sqlite3* db = raw;
    // Must run before another SQLite call on this connection, as the message describes the latest
    // call only.
    auto fail = [&](const std::string& what) {
        failure.Set(rc, what + (db != nullptr ? std::string(": ") + sqlite3_errmsg(db) : std::string()));
        return nullptr;
    };
    if (rc != SQLITE_OK || db == nullptr) return fail("cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing a file that failed the checks must not fold its journal into it: both are kept as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to read-only when the system denies writing and still reports success, so
    // this has to be asked for separately.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        failure.Set(SQLITE_READONLY, "the file is read-only");
        return nullptr;
    }
    // Checks first, so a file that is not ours is moved aside exactly as it was found.
    std::string text;
    // The limit of 1 stops the check at the first problem, which is enough to decide. A sound or
    // brand-new file answers with the single row "ok".
    if (!QueryOne(db, "PRAGMA quick_check(1)", text, rc)) return fail("integrity check failed");
    if (text != "ok") {
        rc = SQLITE_CORRUPT;
        // The check's report spans lines; the log wants one.
        std::replace(text.begin(), text.end(), '\n', ' ');
        failure.Set(rc, "damaged (" + text + ")");
        return nullptr;
    }
    if (!QueryOne(db, "PRAGMA user_version", text, rc)) return fail("cannot read the schema version");
    // Zero is what SQLite reports when no version was ever set, so this covers a new file as well
    // as a foreign database.
    if (text == "0") {
        // A new file; IMMEDIATE so two processes starting together do not both create the table.
        if (!Exec(db, "BEGIN IMMEDIATE", rc)) return fail("cannot start the schema");
        const auto rollback = [db] {
            int ignored;
            Exec(db, "ROLLBACK", ignored);
        };
        std::string tables;
        // The version is read again under the write lock. If another process created the table
        // since the first read, text is now "1", both blocks below are skipped and COMMIT ends a
        // transaction that changed nothing.
        if (!QueryOne(db, "SELECT count(*) FROM sqlite_master", tables, rc) ||
            !QueryOne(db, "PRAGMA user_version", text, rc)) {
            // The failure is recorded before the rollback, which would replace the connection's
            // error message.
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
            // The version is set in the same transaction as the table, so no other process can see
            // one without the other.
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
    // By example, "1" passes as current, "2" goes on as later, and "-1" is refused as not a store
    // and so gets moved aside.
    const bool later = IsLaterVersion(text);
    if (!later && text != std::to_string(kSchemaVersion)) {
        rc = SQLITE_NOTADB;
        failure.Set(rc, "schema version " + text + ", expected " + std::to_string(kSchemaVersion));
        return nullptr;
    }
    const std::string columns = Columns(db, rc);
    if (rc != SQLITE_OK) return fail("cannot read the columns");
    if (later && !HasOurColumns(columns)) {
        // Written by a later version in a shape this one cannot read: kept for that version.
        failure.Set(SQLITE_SCHEMA,
                    "schema version " + text + " without the columns key, kind, value (" + columns + ")");
        return nullptr;
    }
    if (!later && columns != "key,kind,value") {
        failure.Set(SQLITE_NOTADB, "unexpected columns (" + columns + ")");
        return nullptr;
    }
    // A later version's journal mode is its own business; its version number is never touched.
    if (!inMemory && !later && (!QueryOne(db, "PRAGMA journal_mode=WAL", text, rc) || text != "wal")) {
        return fail("cannot switch to WAL (" + text + ")");
    }
    // A later version's file may use a rollback journal, where NORMAL protects less against a
    // power cut than it does with WAL, so that case gets FULL.
    if (!Exec(db, later ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", rc))
        return fail("cannot set synchronous");
    if (!store->Prepare(failure, later)) return nullptr;
    if (later)
        Log::Info(
            "preference store " + file.string() + " is of a later version (schema " + text +
            "); reading and writing only its key, kind and value, its other columns and its version kept");
    // The file has passed every check, so closing may fold the journal into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

bool PrefStore::Prepare(OpenFailure& failure, bool laterSchema) {
    // An update in place keeps the columns of a later version that this one does not know.
    const char* put = laterSchema ? "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                                    "DO UPDATE SET kind = excluded.kind, value = excluded.value"
                                  : "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
    const struct {
        Statement* target;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&put_, put},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&all_, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    // The hook is installed after the schema transaction, so creating the table does not count as
    // a commit. It keeps a raw pointer to the store, which works because stores are on the heap
    // and cannot be copied or moved. Returning 0 lets the commit proceed; another value would turn
    // it into a rollback.
    sqlite3_commit_hook(
        db_.get(),
        [](void* store) {
            ++static_cast<PrefStore*>(store)->commits_;
            return 0;
        },
        this);
    for (const auto& s : statements) {
        sqlite3_stmt* raw = nullptr;
        // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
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
    // This store has neither connection nor statements, which is why the methods test their
    // statement or db_ before use.
    std::unique_ptr<PrefStore> none(new PrefStore());
    none->health_ = Health::MemoryOnly;
    return none;
}

int PrefStore::Import(const std::vector<PrefEntry>& rows) {
    int imported = 0;
    // One transaction makes the whole copy a single commit, however many rows there are.
    Transaction all(*this);
    for (const PrefEntry& e : rows) {
        const bool ok = e.kind == PrefKind::Int ? SetInt(e.key, e.intValue) : SetString(e.key, e.textValue);
        if (ok) ++imported;
    }
    return imported;
}

// The returned store's File() stays empty: the path given here serves only to copy the rows and to
// word the log line.
std::unique_ptr<PrefStore> PrefStore::KeepInMemory(const fs::path& file, const std::string& why) {
    PrefRecovery::Rows copy;
    if (!file.empty() && Exists(file)) copy = PrefRecovery::ReadCopy(file);
    auto store = OpenInMemory();
    const int values = store->Import(copy.rows);
    store->health_ = Health::MemoryOnly;
    std::string line =
        file.empty() ? "preferences have no file (" + why + "); they are kept in memory for this run only"
                     : "preference store " + file.string() + " cannot be used (" + why +
                           "); playing on an in-memory copy of its " + std::to_string(values) +
                           " values, nothing is written to it this run";
    if (!copy.problem.empty()) line += " (not every value could be read: " + copy.problem + ")";
    Log::Error(line);
    return store;
}

// The order matters: the damaged file is moved first, its rows are read from the new place, and
// only then is a fresh store created under the old name.
std::unique_ptr<PrefStore> PrefStore::ReplaceDamaged(const fs::path& file, const std::string& why) {
    const std::string name = file.string();
    fs::path moved;
    if (const std::string error = MoveAside(file, moved); !error.empty())
        return KeepInMemory(file, why + ", and it cannot be moved aside: " + error);
    PrefRecovery::Rows salvage;
    std::error_code ec;
    // A folder moved out of the way has no rows to read.
    if (fs::is_regular_file(moved, ec)) salvage = PrefRecovery::Salvage(moved);
    OpenFailure fresh;
    auto store = TryOpen(file, fresh);
    const bool inMemory = !store;
    if (inMemory) store = OpenInMemory();
    // The rows go into whichever store was obtained, so they are available for this run even when
    // no fresh file can be created.
    store->salvagedRows_ = store->Import(salvage.rows);
    store->health_ = inMemory ? Health::MemoryOnly : Health::Salvaged;
    std::string line = "preference store " + name + " was unusable (" + why + "); moved it to " +
                       moved.string() + ", salvaged " + std::to_string(store->salvagedRows_) + " values";
    if (!salvage.problem.empty()) line += " (the rest is unreadable: " + salvage.problem + ")";
    line += inMemory ? ", and a fresh store cannot be created (" + fresh.reason +
                           "); preferences are kept in memory for this run only"
                     : " into a fresh store";
    Log::Error(line);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const fs::path& file) {
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so only the error code
    // tells a real failure.
    if (file.has_parent_path() && !fs::create_directories(file.parent_path(), ec) && ec)
        return KeepInMemory({}, file.parent_path().string() + " cannot be created: " + ec.message());
    // Somebody else's folder where our file belongs: out of the way, like any file that is not a store.
    if (fs::is_directory(fs::symlink_status(file, ec))) return ReplaceDamaged(file, "a folder, not a file");
    OpenFailure failure;
    if (auto store = TryOpen(file, failure)) return store;
    // Only a file that is really there is replaced; in every other case the run continues in
    // memory.
    if (failure.NotAStore() && Exists(file)) return ReplaceDamaged(file, failure.reason);
    return KeepInMemory(file, failure.reason);
}

std::unique_ptr<PrefStore> PrefStore::OpenDirectory(const fs::path& dir) {
    if (dir.empty()) return KeepInMemory({}, "no folder for it");
    return OpenFile(dir / kFileName);
}

fs::path PrefStore::DefaultDirectory() {
    // XDG wants an absolute path; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "meldheap";
    }
    const char* home = std::getenv("HOME");
    // Without an absolute HOME the user's entry in the password database is used. If that gives
    // nothing either, the empty path makes OpenDirectory choose memory.
    if (home == nullptr || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return {};
    return fs::path(home) / ".local" / "share" / "meldheap";
}

namespace {

std::unique_ptr<PrefStore>& CurrentSlot() {
    // Created on first use, so code running during static initialisation can already reach it.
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

bool PrefStore::HasCurrent() {
    return CurrentSlot() != nullptr;
}

std::unique_ptr<PrefStore> PrefStore::SetCurrent(std::unique_ptr<PrefStore> store) {
    // The previous store is handed back, not destroyed, so references from Current stay valid for
    // as long as the caller keeps it.
    return std::exchange(CurrentSlot(), std::move(store));
}

// Numbers come from one shared counter: the first store starts at 1, a second at 2, and the next
// write to the first moves it to 3. Zero is never given out, so a reader can use it for "nothing
// read yet".
PrefStore::PrefStore() : revision_(++gLastRevision) {}

void PrefStore::Touched() {
    revision_ = ++gLastRevision;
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
    // The statement must be in its reset state here, since SQLite refuses to bind to one that is
    // still on a row.
    BindText(get_.get(), 1, key);
    const int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("preference read of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_.get()));
    }
    return false;
}

bool PrefStore::FoundKind(std::string_view key, int wanted) const {
    const int kind = sqlite3_column_int(get_.get(), 0);
    // The insert succeeds only the first time a key is seen, which keeps a value read every frame
    // from filling the log. A known but unwanted kind gives the default without a log line.
    if (kind != kKindInt && kind != kKindText && oddKinds_.insert(std::string(key)).second)
        Log::Error("preference key " + Quoted(key) + " holds a value of unknown kind " +
                   std::to_string(kind) + "; reading the default");
    return kind == wanted;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    if (!get_) return defaultValue;
    // Set up before Find, so each return below releases the statement, and the value is copied out
    // before that happens.
    ResetOnExit reset(get_.get());
    if (!Find(key) || !FoundKind(key, kKindInt)) return defaultValue;
    return ColumnInt(get_.get(), 1);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!get_) return std::string(defaultValue);
    ResetOnExit reset(get_.get());
    if (!Find(key) || !FoundKind(key, kKindText)) return std::string(defaultValue);
    return ColumnText(get_.get(), 1);
}

bool PrefStore::HasKey(std::string_view key) const {
    if (!get_) return false;
    ResetOnExit reset(get_.get());
    return Find(key);
}

bool PrefStore::Write(sqlite3_stmt* s, std::string_view key, const char* what) {
    if (depth_ > 0 && eventFailed_) return WriteDropped(key, what);
    // The revision moves before the outcome is known, so a failed write also makes readers fetch
    // again, which costs them one read and cannot leave them stale.
    Touched();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        // Outside an event the finished step has already committed. Inside one, End makes this
        // call once for all the writes.
        if (depth_ == 0) Committed();
        return true;
    }
    ++writeFailures_;
    if (depth_ > 0) eventFailed_ = true;
    Log::Error(std::string("preference ") + what + (key.empty() ? std::string() : " of key " + Quoted(key)) +
               " failed: " + sqlite3_errmsg(db_.get()));
    return false;
}

// Also the answer of a store without a database, so WriteFailures grows there with each attempt.
bool PrefStore::WriteDropped(std::string_view, const char*) {
    // The event is rolled back at its end anyway; its later writes would only tear it.
    ++writeFailures_;
    return false;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    if (!put_) return WriteDropped(key, "write");
    ResetOnExit reset(put_.get());
    BindText(put_.get(), 1, key);
    sqlite3_bind_int(put_.get(), 2, kKindInt);
    sqlite3_bind_int64(put_.get(), 3, value);
    return Write(put_.get(), key, "write");
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!put_) return WriteDropped(key, "write");
    ResetOnExit reset(put_.get());
    BindText(put_.get(), 1, key);
    sqlite3_bind_int(put_.get(), 2, kKindText);
    BindText(put_.get(), 3, value);
    return Write(put_.get(), key, "write");
}

// Deleting a key that is not stored succeeds as well: it returns true and moves the revision.
bool PrefStore::DeleteKey(std::string_view key) {
    if (!delete_) return WriteDropped(key, "delete");
    ResetOnExit reset(delete_.get());
    BindText(delete_.get(), 1, key);
    return Write(delete_.get(), key, "delete");
}

bool PrefStore::DeleteAll() {
    if (!deleteAll_) return WriteDropped({}, "delete-all");
    ResetOnExit reset(deleteAll_.get());
    return Write(deleteAll_.get(), {}, "delete-all");
}

PrefStore::Transaction::Transaction(PrefStore& store) : store_(store) {
    store_.Begin();
}

PrefStore::Transaction::~Transaction() {
    store_.End();
}

void PrefStore::Begin() {
    // The depth is counted even without a database, so that End finds matching numbers. Only the
    // outermost scope goes on to BEGIN.
    if (depth_++ > 0 || !db_) return;
    eventFailed_ = false;
    int rc;
    if (!Exec(db_.get(), "BEGIN", rc))
        Log::Error(std::string("preference event cannot begin (") + sqlite3_errmsg(db_.get()) +
                   "); its writes are committed one by one");
}

void PrefStore::End() {
    // With two nested scopes the inner End takes the depth from 2 to 1 and returns; the outer
    // takes it to 0 and settles the event.
    if (depth_ == 0 || --depth_ > 0 || !db_) return;
    sqlite3* db = db_.get();
    int rc;
    if (sqlite3_get_autocommit(db) != 0 && !eventFailed_) {  // BEGIN failed: the writes went in one by one
        Committed();
        return;
    }
    if (!eventFailed_ && Exec(db, "COMMIT", rc)) {
        Committed();
        return;
    }
    if (!eventFailed_) {
        // A failed COMMIT adds one failure for the whole event, as its individual writes had
        // succeeded.
        ++writeFailures_;
        Log::Error(std::string("preference event cannot be committed: ") + sqlite3_errmsg(db));
    }
    eventFailed_ = false;
    // Readers may have kept values seen inside the event, which the rollback undoes. Say the
    // second of three writes fails after a successful BEGIN: the first is undone, the third was
    // dropped, WriteFailures has grown by 2 and the commit hook is not called.
    Touched();
    // SQLite may have rolled the whole transaction back itself already.
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK", rc);
    Log::Error("preference event rolled back; the store keeps the values from before it");
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    if (!all_) return entries;
    ResetOnExit reset(all_.get());
    int rc;
    while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
        PrefEntry e;
        e.key = ColumnText(all_.get(), 0);
        // A row of unknown kind is listed as Int, with its value converted to a number, although
        // GetInt would answer the default for it.
        e.kind = sqlite3_column_int(all_.get(), 1) == kKindText ? PrefKind::Text : PrefKind::Int;
        if (e.kind == PrefKind::Text) {
            e.textValue = ColumnText(all_.get(), 2);
        } else {
            e.intValue = ColumnInt(all_.get(), 2);
        }
        entries.push_back(std::move(e));
    }
    // After an error the rows read so far are still returned, so a short list can mean a failed
    // read; the log tells which.
    if (rc != SQLITE_DONE) Log::Error(std::string("preference listing failed: ") + sqlite3_errmsg(db_.get()));
    return entries;
}

}  // namespace eng
