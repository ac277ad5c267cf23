/*
 * Exercises PrefStore on real files in temporary folders: values across a reopen, damaged or
 * foreign files, unusable folders, the replaceable current store and the default directory. Many
 * tests write or edit prefs.db behind the store's back, with raw bytes or a separate SQLite
 * connection, then open it and check both the values and the number of error lines. The last test
 * forks a writer, kills it at random moments and checks what is left. Its checks depend on the
 * exact order of writes in RunWriter, so the two must change together.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/RandomGenerator.h"
#include "engine/data/ScopedPrefStore.h"
#include "support/EnvVar.h"
#include "support/LogCapture.h"

using eng::PrefKind;
using eng::PrefStore;
namespace fs = std::filesystem;

namespace {

std::string StoredFile(const TempDir& dir) {
    return (dir / "prefs.db").string();
}

// Files in the folder whose name starts with prefs.db.corrupt- (and their journals, if asked).
std::vector<fs::path> MovedAside(const TempDir& dir, bool withJournals = false) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("prefs.db.corrupt-")) continue;
        if (withJournals || !name.ends_with("-wal")) found.push_back(e.path());
    }
    // Directory order is unspecified. Sorting puts a database right before its own journal, since
    // a name sorts ahead of the same name with "-wal" added.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(PrefStore, ValuesKindsAndKeysSurviveAReopen) {
    TempDir dir;
    // Quotes and a whole statement in the key would break any SQL built by pasting the key into
    // the text.
    const std::string awkwardKey = "a'b\"; DROP TABLE prefs;--";
    {
        auto store = PrefStore::OpenDirectory(dir.Path());
        ASSERT_EQ(store->File(), dir / "prefs.db");
        store->SetInt("Level", 7);
        // This is INT_MIN. It is written as a subtraction because 2147483648 does not fit an int,
        // so negating that literal would not give an int.
        store->SetInt("Negative", -2147483647 - 1);
        store->SetString("lang", "en");
        store->SetString("Empty", "");
        // The explicit lengths keep the zero byte inside; built from a plain literal, the key
        // would end after "nul".
        store->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        store->SetString(awkwardKey, "still a key");
        store->SetString("", "empty key");
        store->SetInt("Switch", 1);
        store->SetString("Switch", "now text");  // the other kind replaces the value
        store->SetString("Flip", "text first");
        store->SetInt("Flip", 5);
        store->SetInt("Gone", 3);
        store->DeleteKey("Gone");
    }
    auto store = PrefStore::OpenDirectory(dir.Path());
    EXPECT_EQ(store->GetInt("Level", -1), 7);
    EXPECT_EQ(store->GetInt("Negative", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetString("lang", "zh"), "en");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(store->GetString(awkwardKey), "still a key");
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->GetString("Switch"), "now text");
    EXPECT_EQ(store->GetInt("Switch", 42), 42) << "an int read of a text value gives the default";
    EXPECT_EQ(store->GetInt("Flip", 0), 5);
    EXPECT_EQ(store->GetString("Flip", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_FALSE(store->HasKey("Never"));
    EXPECT_EQ(store->GetInt("Never", 9), 9);
    EXPECT_EQ(store->GetString("Never", "x"), "x");

    const auto entries = store->Entries();
    // Ten different keys were written and "Gone" was deleted. "Switch" and "Flip" were each
    // written twice but count once, as a change of kind replaces the row.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.front().key, "") << "ordered by key";
    const auto level = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.key == "Level"; });
    ASSERT_NE(level, entries.end());
    EXPECT_EQ(level->kind, PrefKind::Int);
    EXPECT_EQ(level->intValue, 7);
    const auto lang = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.key == "lang"; });
    ASSERT_NE(lang, entries.end());
    EXPECT_EQ(lang->kind, PrefKind::Text);
    EXPECT_EQ(lang->textValue, "en");

    store->DeleteAll();
    // Closes the first store before the next one opens; a bare assignment would open the second
    // while the first still held the file.
    store.reset();
    store = PrefStore::OpenDirectory(dir.Path());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->HasKey("Level"));
    store->SetInt("Level", 2);  // still writable after a delete-all
    EXPECT_EQ(store->GetInt("Level"), 2);
}

TEST(PrefStore, AValueOfAKindThisVersionDoesNotKnowReadsTheDefaultWithOneLine) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, so the raw connection below
    // edits a file nobody else has open.
    PrefStore::OpenDirectory(dir.Path())->SetInt("Level", 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoredFile(dir).c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE prefs SET kind = 7 WHERE key = 'Level'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    LogCapture log;
    auto store = PrefStore::OpenDirectory(dir.Path());
    // Kind 7 is neither int nor text, so both getters fall back to the default they are given.
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetString("Level", "x"), "x");
    EXPECT_EQ(log.Count("unknown kind 7"), 1);
}

TEST(PrefStore, MissingFoldersAreCreated) {
    TempDir dir;
    LogCapture log;
    const fs::path nested = dir / "a" / "b" / "meldheap";
    { PrefStore::OpenDirectory(nested)->SetInt("k", 1); }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.db"));
    EXPECT_EQ(PrefStore::OpenDirectory(nested)->GetInt("k"), 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PrefStore, AnEmptyFileIsANewStore) {
    TempDir dir;
    TempDir::Write(dir / "prefs.db", "");  // e.g. killed right after creating the file
    LogCapture log;
    // SQLite treats a file of zero length as an empty database, so this must not be handled like
    // the broken files below: no error and nothing moved aside.
    auto store = PrefStore::OpenDirectory(dir.Path());
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k"), 4);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(MovedAside(dir).empty());
}

// A file that is not a usable store: how to make it in the folder.
struct BrokenFile {
    const char* name;
    void (*make)(const TempDir& dir);
};

void FillRealStore(const TempDir& dir) {
    auto store = PrefStore::OpenDirectory(dir.Path());
    // 300 values of 200 bytes make at least 60000 bytes, enough to fill many pages, so cutting the
    // file in half loses real content. The letter repeats every 26 keys: key1 and key27 both hold
    // 'b'.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void RawSql(const TempDir& dir, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoredFile(dir).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void Truncate(const TempDir& dir, double keep) {
    const fs::path file = dir / "prefs.db";
    // The cast drops any fraction: 0.5 of a file of 4097 bytes keeps 2048.
    fs::resize_file(file, static_cast<uintmax_t>(static_cast<double>(fs::file_size(file)) * keep));
}

const BrokenFile kBrokenFiles[] = {
    {"Garbage",
     [](const TempDir& dir) {
         eng::RandomGenerator rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng.NextU32());
         TempDir::Write(dir / "prefs.db", bytes);
     }},
    {"PlainText", [](const TempDir& dir) { TempDir::Write(dir / "prefs.db", "Level=3\nlang=en\n"); }},
    {"TruncatedToHalf",
     [](const TempDir& dir) {
         FillRealStore(dir);
         Truncate(dir, 0.5);
     }},
    {"TruncatedInsideTheHeader",
     [](const TempDir& dir) {
         FillRealStore(dir);
         // SQLite's file header is 100 bytes long, so not even that is complete.
         fs::resize_file(dir / "prefs.db", 50);
     }},
    {"OtherTables",
     [](const TempDir& dir) { RawSql(dir, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"NegativeSchemaVersion",
     [](const TempDir& dir) {
         FillRealStore(dir);
         // The table and its rows are intact here; the version number alone makes the file
         // unusable.
         RawSql(dir, "PRAGMA user_version=-7");
     }},
    {"OtherColumns",
     [](const TempDir& dir) {
         // The table name and version look right, but there is no kind column, so only a look at
         // the columns can tell this file from a real store.
         RawSql(dir, "CREATE TABLE prefs(key TEXT PRIMARY KEY, v); PRAGMA user_version=1");
     }},
    {"ADirectory", [](const TempDir& dir) { fs::create_directory(dir / "prefs.db"); }},
};

class PrefStoreBrokenFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(PrefStoreBrokenFile, IsMovedAsideWithOneLineAndAFreshStoreWorks) {
    TempDir dir;
    GetParam().make(dir);
    // The "ADirectory" case has no bytes to compare, so its content check is skipped; it must
    // still be moved aside.
    const bool isFile = fs::is_regular_file(dir / "prefs.db");
    const std::string original = isFile ? TempDir::Read(dir / "prefs.db") : std::string();

    LogCapture log;
    {
        auto store = PrefStore::OpenDirectory(dir.Path());
        // An ASSERT, because the next lines index Errors()[0].
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(StoredFile(dir)), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("moved it to"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(store->File(), dir / "prefs.db") << "a fresh file, not memory";
        EXPECT_EQ(store->GetHealth(), PrefStore::Health::Salvaged);
        store->SetInt("Level", 12);
    }
    const auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    if (isFile) {
        EXPECT_TRUE(TempDir::Read(moved[0]) == original) << "the broken file is kept as it was";
    }

    // Drops the line about the move, so the check below sees only what the second open reports.
    log.Clear();
    auto reopened = PrefStore::OpenDirectory(dir.Path());
    EXPECT_EQ(reopened->GetInt("Level"), 12);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreBrokenFile, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, AJournalOfTheBrokenFileGoesAsideWithIt) {
    TempDir dir;
    FillRealStore(dir);
    // Catch a live journal holding a committed value, as a killed process leaves it.
    std::string journal;
    {
        auto store = PrefStore::OpenDirectory(dir.Path());
        store->SetString("old", "from the broken file");
        // Read while the store is still open: SQLite normally writes the journal back into the
        // database and deletes it when the last connection closes.
        journal = TempDir::Read(dir / "prefs.db-wal");
    }
    ASSERT_FALSE(journal.empty());
    Truncate(dir, 0.5);
    // Put back only after the store has closed and the database is cut, so the next open finds a
    // broken file beside a journal with a committed value.
    TempDir::Write(dir / "prefs.db-wal", journal);

    LogCapture log;
    auto store = PrefStore::OpenDirectory(dir.Path());
    EXPECT_EQ(log.Errors().size(), 1u);
    // The fresh store may have a journal of its own under this name, so existing is allowed; only
    // the old content is not.
    EXPECT_FALSE(fs::exists(dir / "prefs.db-wal") && TempDir::Read(dir / "prefs.db-wal") == journal)
        << "the old journal must not be left to be replayed into the fresh store";
    const auto moved = MovedAside(dir, true);
    ASSERT_EQ(moved.size(), 2u);
    // The journal must carry the new name of its database plus "-wal", or SQLite would not pair
    // the two when the moved file is opened.
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    EXPECT_TRUE(TempDir::Read(moved[1]) == journal);
}

TEST(PrefStore, WithNoUsableFolderItKeepsValuesInMemory) {
    TempDir dir;
    TempDir::Write(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    // No folder can be created below a regular file, so this path can never be opened.
    auto store = PrefStore::OpenDirectory(dir / "blocker" / "meldheap");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("blocker"), std::string::npos) << log.Errors()[0];
    // An empty path is how the caller can tell that nothing is being saved to disk.
    EXPECT_TRUE(store->File().empty());
    store->SetInt("Level", 3);
    store->SetString("lang", "zh");
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetString("lang"), "zh");
}

TEST(PrefStore, CurrentIsReplaceableAndScoped) {
    auto first = PrefStore::OpenInMemory();
    // Ownership moves into SetCurrent below, so the raw address is kept only to recognise the
    // store later.
    PrefStore* firstRaw = first.get();
    auto before = PrefStore::SetCurrent(std::move(first));
    EXPECT_EQ(&PrefStore::Current(), firstRaw);
    PrefStore::Current().SetInt("k", 1);
    {
        eng::ScopedPrefStore scoped;
        EXPECT_NE(&PrefStore::Current(), firstRaw);
        EXPECT_FALSE(PrefStore::Current().HasKey("k")) << "a fresh store per scope";
        PrefStore::Current().SetInt("k", 2);
    }
    EXPECT_EQ(&PrefStore::Current(), firstRaw);
    EXPECT_EQ(PrefStore::Current().GetInt("k"), 1);
    // Hands back the store that was current before the test, so tests that run later are not left
    // with this one.
    PrefStore::SetCurrent(std::move(before));
}

TEST(PrefStore, DefaultDirectoryFollowsXdgThenHome) {
    // Fixed for the whole test, so the fallback paths expected below do not depend on who runs it.
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(PrefStore::DefaultDirectory(), fs::path("/data/xdg/meldheap"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(PrefStore::DefaultDirectory(), fs::path("/home/player/.local/share/meldheap"));
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PrefStore::DefaultDirectory(), fs::path("/home/player/.local/share/meldheap"));
}

// --- A writer killed at random moments -----------------------------------------------------------

namespace {

// A text whose every byte depends on n, so a torn or mixed-up value cannot pass for a written one.
std::string Payload(int n) {
    // Payload(7) is "v7:" followed by 107 times 'h': the number, the length and the letter all
    // come from n.
    std::string text = "v" + std::to_string(n) + ":";
    text.append(static_cast<size_t>(100 + n % 300), static_cast<char>('a' + n % 26));
    return text;
}

bool IsPayload(const std::string& text) {
    if (text.size() < 2 || text[0] != 'v') return false;
    // atoi stops at the colon. The whole text is then rebuilt from n and compared, so a value cut
    // short or mixed from two writes fails even if its number is readable.
    const int n = std::atoi(text.c_str() + 1);
    return n >= 0 && text == Payload(n);
}

[[noreturn]] void RunWriter(const fs::path& dir) {
    auto store = PrefStore::OpenDirectory(dir);
    // Carries on after the last stored counter, or from 1 when there is none. Each write below is
    // outside any transaction, so a kill can fall between any two of them.
    for (int n = store->GetInt("counter", 0) + 1;; ++n) {
        store->SetString("text" + std::to_string(n % 5), Payload(n));
        store->SetInt("int" + std::to_string(n % 7), n);
        // The same key alternates between int and text, so a kill can also hit a change of kind.
        if (n % 2 == 0) {
            store->SetInt("mixed", n);
        } else {
            store->SetString("mixed", Payload(n));
        }
        // Round 11 writes text1 and deletes it again, so after a multiple of 11 the reader cannot
        // expect that round's text.
        if (n % 11 == 0) store->DeleteKey("text" + std::to_string(n % 5));
        if (n % 97 == 0) {
            // Also removes the counter. A kill before the line that stores it again leaves a store
            // without one, and the next writer starts over at 1.
            store->DeleteAll();
        }
        // Must stay the last write of the round: the reader takes a stored counter as proof that
        // everything before it was committed.
        store->SetInt("counter", n);
    }
}

}  // namespace

TEST(PrefStoreKilled, EveryValueReadBackWasWrittenAndCommitsAreKept) {
    TempDir dir;
    eng::RandomGenerator rng(2024);
    int lastCounter = 0;
    for (int round = 0; round < 30; ++round) {
        // The parent's store from the previous round is closed by now. An SQLite connection must
        // not be carried across a fork.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // RunWriter does not return, so the child never runs the checks below or goes on to other
        // tests.
        if (pid == 0) RunWriter(dir.Path());
        // From half a millisecond to just under 30, so kills land anywhere from start-up to deep
        // in the writing.
        usleep(static_cast<useconds_t>(rng.Range(500, 30000)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Waits until the child is gone, and its file locks with it, before the parent opens the
        // file.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer must have been killed, not have ended";

        LogCapture log;
        auto store = PrefStore::OpenDirectory(dir.Path());
        ASSERT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors()[0];
        ASSERT_EQ(store->File(), dir / "prefs.db");
        // Round n of the writer ends by storing counter = n, so a counter c says round c is committed;
        // round c + 1 may be half done. Only a delete-all (which also clears the counter) sets it back.
        const int c = store->GetInt("counter", 0);
        // With counter 40 the file may hold values of round 41 but of no later one. Without a
        // counter the last round is unknown, so there is no upper limit.
        const int newest = store->HasKey("counter") ? c + 1 : INT_MAX;
        if (store->HasKey("counter")) {
            EXPECT_GE(c, lastCounter) << "round " << round << ": a committed counter went back";
            lastCounter = c;
            // A round that is a multiple of 97 wiped its own values before storing the counter, so
            // only the counter is left to check. Round c + 1 writes other int and text slots, so
            // it cannot disturb these.
            if (c % 97 != 0) {
                EXPECT_EQ(store->GetInt("int" + std::to_string(c % 7)), c) << "round " << round;
                if (c % 11 != 0) {
                    EXPECT_EQ(store->GetString("text" + std::to_string(c % 5)), Payload(c));
                }
            }
        } else {
            // The writer will count from 1 again, so the next counter may be lower without
            // anything being lost.
            lastCounter = 0;
        }
        for (const auto& e : store->Entries()) {
            if (e.key.starts_with("text")) {
                ASSERT_EQ(e.kind, PrefKind::Text) << e.key;
                EXPECT_TRUE(IsPayload(e.textValue)) << "round " << round << " " << e.key;
                EXPECT_LE(std::atoi(e.textValue.c_str() + 1), newest) << e.key;
            } else if (e.key.starts_with("int")) {
                ASSERT_EQ(e.kind, PrefKind::Int) << e.key;
                // The key holds the remainder of the number stored under it: 24 belongs to int3.
                EXPECT_EQ(e.intValue % 7, std::stoi(e.key.substr(3))) << e.key;
                EXPECT_LE(e.intValue, newest) << e.key;
            } else if (e.key == "mixed") {
                // Even rounds store the number and odd ones the payload, so an odd int would be a
                // value nobody wrote.
                EXPECT_TRUE(e.kind == PrefKind::Int ? e.intValue % 2 == 0 : IsPayload(e.textValue));
            } else {
                EXPECT_EQ(e.key, "counter");
            }
        }
    }
    EXPECT_GT(lastCounter, 0) << "the writer never got a write in";
}
