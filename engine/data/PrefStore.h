#pragma once

#include <filesystem>
#include <functional>
#include <memory>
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
// killed at any moment leaves each key with a value that was written. synchronous=NORMAL: in WAL mode
// that never corrupts the file and loses nothing when the process dies; only a power cut or an OS crash
// can roll back the last commits. It spares the main thread an fsync per write (a result screen writes
// a dozen keys at once).
//
// Opening never fails: a file that is not a usable store (not a database, damaged, another schema, an
// I/O error) is renamed "<file>.corrupt-<timestamp>" and a fresh store starts in its place; when even
// that is impossible the store lives in memory for this run. Either way one error line says so.
// Main thread only.
class PrefStore {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    static std::unique_ptr<PrefStore> OpenFile(const std::filesystem::path& file);
    // dir/prefs.db; the folders are created when missing.
    static std::unique_ptr<PrefStore> OpenDirectory(const std::filesystem::path& dir);
    static std::unique_ptr<PrefStore> OpenInMemory();
    // $XDG_DATA_HOME/meldheap, else ~/.local/share/meldheap.
    static std::filesystem::path DefaultDirectory();

    // The process-wide store the game's data reads and writes. Until one is installed, the first call
    // opens the default directory's store.
    static PrefStore& Current();
    // Installs `store` as the current one (null: the default is opened on next use); returns the
    // previous one.
    static std::unique_ptr<PrefStore> SetCurrent(std::unique_ptr<PrefStore> store);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every stored value, ordered by key.
    std::vector<PrefEntry> Entries() const;

    // The database file; empty when the store lives in memory.
    const std::filesystem::path& File() const { return file_; }

    // Called after every write that was committed. A platform whose files persist only when copied out
    // (the browser's IndexedDB) hooks it. Null: none.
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

    PrefStore() = default;
    static std::unique_ptr<PrefStore> TryOpen(const std::filesystem::path& file, OpenFailure& failure);
    bool Prepare(OpenFailure& failure);
    // The row of `key` is current in get_ when true; the caller resets it.
    bool Find(std::string_view key) const;
    void CheckStep(std::string_view key, const char* what, int rc) const;
    // CheckStep for a write; tells the commit hook when it went in.
    void CheckWrite(std::string_view key, const char* what, int rc);

    Database db_;
    std::filesystem::path file_;
    Statement get_, put_, delete_, deleteAll_, all_;
    std::function<void()> commitHook_;
};

}  // namespace eng
