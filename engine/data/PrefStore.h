#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefKind { Int, Text };

// One stored value, as the QA driver lists them.
struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    std::string textValue;
};

// The player's preferences: integers and texts by key, one SQLite row per key. A key holds one kind at
// a time; writing the other kind replaces it, and reading the wrong kind gives the default.
//
// Every write is its own committed transaction before the call returns (WAL journal), so a process
// killed at any moment leaves each key with a value that was written. The writes of one game event (a
// win, a claim, a purchase) go together in a `Transaction`, so a kill leaves all of them or none.
// synchronous=NORMAL: in WAL mode that never corrupts the file and loses nothing when the process dies; only
// a power cut or an OS crash can roll back the last commits. It spares the main thread an fsync per write (a
// result screen writes a dozen keys at once).
//
// Opening never fails, and never throws away a store that might still be good:
// - a file that SQLite reports as damaged or as not a database, or one holding somebody else's tables,
//   is renamed "<file>.corrupt-<timestamp>" (its journal alongside), a fresh store starts in its place
//   and every row that can still be read from the damaged file is copied into it (`Salvaged`);
// - a file that cannot be used for a passing reason (disk full, no permission, read-only, locked by
//   another process, no folder) is left exactly as it is: the store plays on an in-memory copy of what
//   could be read from it and writes nothing to it (`MemoryOnly`);
// - a file of a later schema version is read and written through the columns this version knows; its
//   other columns and its version number are left alone.
// Each of these says so in one log line; `GetHealth` lets the game tell the player once.
// Main thread only.
class PrefStore {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    enum class Health {
        Ok,
        // Changes live only as long as this run: the file (if any) is untouched.
        MemoryOnly,
        // The file was damaged and moved aside; `SalvagedRows` of its rows were brought back.
        Salvaged,
    };

    // The writes of one game event, committed together when the outermost scope ends (nested scopes
    // join the outer one). Use it wherever one player action changes more than one value:
    //
    //     eng::PrefStore::Transaction event;   // a win: unlock, count and record, or none of them
    //     store.SetInt("LevelUnlocks", next);
    //     store.SetInt("CompletedCount", won);
    //     store.SetString("LevelCompletedData", record);
    //
    // Reads inside the scope see its writes. When any write of the scope fails, the whole event is
    // rolled back at the end (the store keeps the state before it), later writes of the scope are
    // dropped, and one error line says so. The store must outlive the scope.
    class Transaction {
    public:
        explicit Transaction(PrefStore& store = PrefStore::Current());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PrefStore& store_;
    };

    static std::unique_ptr<PrefStore> OpenFile(const std::filesystem::path& file);
    // dir/prefs.db; the folders are created when missing.
    static std::unique_ptr<PrefStore> OpenDirectory(const std::filesystem::path& dir);
    static std::unique_ptr<PrefStore> OpenInMemory();
    // $XDG_DATA_HOME/meldheap, else ~/.local/share/meldheap.
    static std::filesystem::path DefaultDirectory();

    // The process-wide store the game's data reads and writes. Until one is installed, the first call
    // opens the default directory's store.
    static PrefStore& Current();
    // A store is installed, or the default one was opened by a call to Current.
    static bool HasCurrent();
    // Installs `store` as the current one (null: the default is opened on next use); returns the
    // previous one.
    static std::unique_ptr<PrefStore> SetCurrent(std::unique_ptr<PrefStore> store);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Writes answer false (and log) when the value did not reach the store.
    bool SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every stored value, ordered by key.
    std::vector<PrefEntry> Entries() const;

    // The database file; empty when the store lives in memory.
    const std::filesystem::path& File() const { return file_; }
    Health GetHealth() const { return health_; }
    int SalvagedRows() const { return salvagedRows_; }
    // Writes (and events) that failed since the store was opened; a caller that must answer for one
    // write compares it before and after.
    int WriteFailures() const { return writeFailures_; }
    // Changes committed to the database since the store was opened: one per write outside an event,
    // one per event. A change spread over several commits can be torn by a kill.
    int Commits() const { return commits_; }
    // Moves with every write, delete or rolled-back event, so a reader that keeps a value across frames
    // knows when to read it again. No two stores ever show the same value.
    uint64_t Revision() const { return revision_; }

    // Called after every commit: a write outside a Transaction, or the end of the outermost one. A
    // platform whose files persist only when copied out (the browser's IndexedDB) hooks it. Null: none.
    void SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    struct DatabaseDeleter {
        void operator()(sqlite3* db) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;
    struct OpenFailure;

    PrefStore();
    static std::unique_ptr<PrefStore> TryOpen(const std::filesystem::path& file, OpenFailure& failure);
    static std::unique_ptr<PrefStore> KeepInMemory(const std::filesystem::path& file, const std::string& why);
    static std::unique_ptr<PrefStore> ReplaceDamaged(const std::filesystem::path& file,
                                                     const std::string& why);
    bool Prepare(OpenFailure& failure, bool laterSchema);
    // Copies rows in (one transaction); how many went in.
    int Import(const std::vector<PrefEntry>& rows);
    // The row of `key` is current in get_ when true; the caller resets it.
    bool Find(std::string_view key) const;
    // The kind of the row in get_ is `wanted`; a kind this version does not know is told once per key.
    bool FoundKind(std::string_view key, int wanted) const;
    // One statement of a write: false when it failed (logged, counted, and the event marked).
    bool Write(sqlite3_stmt* s, std::string_view key, const char* what);
    bool WriteDropped(std::string_view key, const char* what);
    void Begin();
    void End();
    void Committed() const {
        if (commitHook_) commitHook_();
    }

    void Touched();

    Database db_;
    std::filesystem::path file_;
    Statement get_, put_, delete_, deleteAll_, all_;
    Health health_ = Health::Ok;
    int salvagedRows_ = 0;
    int writeFailures_ = 0;
    int commits_ = 0;
    int depth_ = 0;
    uint64_t revision_;
    bool eventFailed_ = false;
    mutable std::set<std::string, std::less<>> oddKinds_;
    std::function<void()> commitHook_;
};

}  // namespace eng
