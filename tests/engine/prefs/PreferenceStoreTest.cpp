/*
 * Tests the preference store from both sides: what it answers from memory and what it leaves in
 * its SQLite file. Sets and deletes change memory at once, Flush or Close commits them, and a
 * later Open shows what reached the disk, so many tests write, close, open again and compare.
 * Others use SQLite directly to plant odd values, hold a lock or build a foreign database in the
 * store's place. The fixture collects error lines from the log, since a file moved aside or a
 * failed commit must be reported and ordinary work must not. A randomised test finally compares
 * the store with a plain map after each step.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each store on disk.
struct TempDir : testsupport::TempFolder {
    TempDir() : TempFolder("zelvi-prefs") {}
};

// Finds what the store has moved out of its way. The order is whatever the folder listing gives,
// and journal files moved along with a database share the prefix, so they are listed too.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // rfind with position 0 can match only at the start of the name, which makes it a test for
        // a prefix.
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// Reads in binary so that comparisons are exact. A file that cannot be opened reads as an empty
// string, so callers that care check for existence themselves.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogToStderr(false);
        // The function holds this fixture's address and adds to its list, so TearDown has to put
        // the old callback back before the fixture is destroyed. Lines below the error level are
        // ignored.
        oldCallback = SetLogCallback([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        SetLogCallback(oldCallback);
        SetLogToStderr(true);
    }
    TempDir dir;
    std::vector<std::string> errors;
    LogCallback oldCallback;
};

TEST_F(PreferenceStoreTest, InMemoryStoreAnswersDefaultsAndSeesSetsAtOnce) {
    PreferenceStore store;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.FilePath(), "");
    EXPECT_EQ(store.GetInt("misc/numappstarts", 7), 7);
    EXPECT_EQ(store.GetString("misc/version", "none"), "none");
    EXPECT_FALSE(store.HasKey("misc/version"));

    store.SetInt("misc/numappstarts", 3);
    store.SetString("misc/version", "1.0");
    EXPECT_EQ(store.GetInt("misc/numappstarts"), 3);
    EXPECT_EQ(store.GetString("misc/version"), "1.0");
    EXPECT_TRUE(store.HasKey("misc/version"));
    EXPECT_TRUE(store.HasPendingChanges());
    // Without an open file a flush still succeeds: it has nothing to write to, and the pending
    // mark is cleared while the values stay readable.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("misc/numappstarts"), 3);
}

TEST_F(PreferenceStoreTest, GetOfTheOtherTypeAnswersTheDefault) {
    PreferenceStore store;
    store.SetInt("n", 5);
    // Text made of digits is still text: reading it as a number gives the default, with no
    // conversion from "12" to 12.
    store.SetString("s", "12");
    EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    // A set of the other type replaces the value and its type.
    store.SetString("n", "five");
    EXPECT_EQ(store.GetInt("n", -1), -1);
    EXPECT_EQ(store.GetString("n"), "five");
}

TEST_F(PreferenceStoreTest, ValuesSurviveFlushAndReopen) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.FilePath(), (dir.path / "prefs.sqlite").string());
        store.SetInt("a", -42);
        // The largest 32-bit signed value, to catch a loss of range on the way to the file and
        // back.
        store.SetInt("big", 2147483647);
        store.SetString("utf8", "Українська \u4e2d\u6587 \xf0\x9f\x8e\x89");
        store.SetString("empty", "");
        // The key contains a quote and SQL. It survives only if keys reach the database as data
        // and not as part of a statement.
        store.SetString("quote'; DROP TABLE prefs; --", "x");
        store.SetString("gone", "soon");
        ASSERT_TRUE(store.Flush());
        // The row has already been committed, so the second flush has to remove it from the file
        // and not merely forget a pending change.
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetInt("a"), -42);
    EXPECT_EQ(store.GetInt("big"), 2147483647);
    EXPECT_EQ(store.GetString("utf8"), "Українська \u4e2d\u6587 \xf0\x9f\x8e\x89");
    // An empty string is a stored value, not an absent one: the key exists and the default is not
    // used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "dflt"), "");
    EXPECT_EQ(store.GetString("quote'; DROP TABLE prefs; --"), "x");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, ChangesNotFlushedAreCommittedByClose) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        store.SetInt("k", 1);
        // No flush comes before this, so the value found after reopening was committed by Close
        // itself.
        store.Close();
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.GetInt("k"), 1);  // still readable in memory
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFileAtTheNextFlush) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        // The deletion and the new value for c go into one flush. Emptying the file must take
        // effect before c is written, or c would be lost with the old rows.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, OpenCreatesMissingFolders) {
    PreferenceStore store;
    fs::path nested = dir.path / "a" / "b";
    ASSERT_TRUE(store.Open(nested.string()));
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
}

TEST_F(PreferenceStoreTest, StoredValuesOfKindsNeverWrittenReadAsDefault) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        // Makes the store create its file and table, which the statement below inserts into. The
        // store is closed before the other connection writes, so it cannot hold an older picture
        // of the rows.
        store.SetInt("seed", 0);
        store.Close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // Each row is something the store's own setters do not write: a fraction, an integer too large
    // for 32 bits, a blob and a null.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('real', 1.5), ('huge', 9999999999), ('blob', x'00ff'),"
                           " ('null', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    for (const char* key : {"real", "huge", "blob", "null"}) {
        // The key counts as present though neither getter can give its value, so a caller may not
        // take a default as proof that the key is missing.
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -7), -7) << key;
        EXPECT_EQ(store.GetString(key, "d"), "d") << key;
    }
    // An entry that cannot be read can still be deleted, and the commit leaves the others of its
    // sort in the file.
    store.DeleteKey("huge");
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(store.HasKey("real"));
}

// Files in place of the store that are not a readable store.
struct BadFile {
    const char* name;
    // Gets the full path where the store expects its file and must leave something unreadable
    // there; the folder already exists. A plain function pointer is enough because the functions
    // below capture nothing.
    void (*make)(const fs::path& file);
};

const BadFile BAD_FILES[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::ofstream out(file, std::ios::binary);
         // A fixed pattern instead of random bytes, so that each run sees the same file. It starts
         // with 0 and 138 (7919 % 251), which is not the start of an SQLite header.
         for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919) % 251));
     }},
    {"truncated store",
     [](const fs::path& file) {
         {
             PreferenceStore store;
             ASSERT_TRUE(store.Open(file.parent_path().string()));
             for (int i = 0; i < 3000; ++i) store.SetString("key/" + std::to_string(i), std::string(40, 'v'));
             store.Close();
         }
         // Half of a whole number of pages plus 100 bytes is never a whole number of pages, so the
         // file ends inside one. The store was closed first, so its rows are in this file and not
         // in a journal.
         fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    {"a directory",
     [](const fs::path& file) {
         // A folder can take the store's name as well. The file inside lets the test see that the
         // folder was moved with its content.
         fs::create_directory(file);
         std::ofstream(file / "inside.txt") << "kept";
     }},
    {"sqlite header with a damaged page",
     [](const fs::path& file) {
         {
             PreferenceStore store;
             ASSERT_TRUE(store.Open(file.parent_path().string()));
             for (int i = 0; i < 3000; ++i) store.SetInt("key/" + std::to_string(i), i);
             store.Close();
         }
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         // With pages of 4096 bytes this starts 20 bytes into the second page, and 4000 bytes end
         // before the third. The header on the first page stays valid, so the damage shows only
         // when the content is read.
         io.seekp(4096 + 20);
         for (int i = 0; i < 4000; ++i) io.put('\xAA');
     }},
};

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    for (const auto& bad : BAD_FILES) {
        SCOPED_TRACE(bad.name);
        // A new folder for each kind of file, so that the count of moved files starts at zero
        // every time.
        TempDir local;
        const fs::path file = local.path / "prefs.sqlite";
        bad.make(file);
        // An assertion that fails inside make leaves only that function, so the loop has to check
        // for it.
        if (::testing::Test::HasFatalFailure()) return;
        const bool wasDirectory = fs::is_directory(file);
        // Must be read before Open, which moves the file away. A folder has no bytes of its own to
        // compare and is checked through the file inside it.
        const std::string before = wasDirectory ? "" : ReadAll(file);
        // Making the bad file may itself use a store, and its log lines must not count as the
        // report expected below.
        errors.clear();

        PreferenceStore store;
        ASSERT_TRUE(store.Open(local.path.string()));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key/1"));
        EXPECT_EQ(store.GetInt("key/1", -1), -1);

        auto aside = AsideFiles(local.path);
        ASSERT_EQ(aside.size(), 1u);
        if (wasDirectory) {
            EXPECT_EQ(ReadAll(aside[0] / "inside.txt"), "kept");
        } else {
            EXPECT_EQ(ReadAll(aside[0]), before);  // moved, never rewritten
        }
        ASSERT_FALSE(errors.empty());
        // The last error has to give the new name, so that a user can find the old data again.
        EXPECT_NE(errors.back().find(aside[0].filename().string()), std::string::npos) << errors.back();

        // The fresh store works and keeps what it is given.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
        store.Close();
        ASSERT_TRUE(store.Open(local.path.string()));
        EXPECT_EQ(store.GetInt("fresh"), 1);
        // Still one: the fresh store was readable when opened again and was not moved aside in its
        // turn.
        EXPECT_EQ(AsideFiles(local.path).size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, SecondUnreadableFileGetsItsOwnAsideName) {
    PreferenceStore store;
    for (int round = 0; round < 2; ++round) {
        // Puts garbage in the store's place anew in each round. The rounds follow one another
        // directly, so the second moved file must get a free name even if hardly any time has
        // passed.
        std::ofstream(dir.path / "prefs.sqlite", std::ios::binary)
            << "this is not a database at all, not at all";
        ASSERT_TRUE(store.Open(dir.path.string()));
        store.Close();
        std::error_code ignored;
        // Clears away the fresh store together with its journal, so that the next round's garbage
        // is not paired with a journal left from this one.
        fs::remove(dir.path / "prefs.sqlite-wal", ignored);
        fs::remove(dir.path / "prefs.sqlite", ignored);
    }
    EXPECT_EQ(AsideFiles(dir.path).size(), 2u);
}

TEST_F(PreferenceStoreTest, StoreLockedByAnotherProgramIsLeftAloneNotMovedAside) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        store.SetInt("kept", 7);
        store.Close();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // In WAL mode an exclusive transaction alone still lets others read. The exclusive locking
    // mode keeps readers out too, so the store cannot even look at the file.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 8",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    PreferenceStore store;
    EXPECT_FALSE(store.Open(dir.path.string()));
    EXPECT_FALSE(store.IsOpen());
    // A locked file is not an unreadable one: Open fails and reports it, but the data belongs to a
    // working store and stays where it is.
    EXPECT_TRUE(AsideFiles(dir.path).empty());
    EXPECT_FALSE(errors.empty());
    // Undoes the change to 8, and closing then gives up the lock, so the next Open must succeed
    // and find 7.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetInt("kept"), 7);
}

TEST_F(PreferenceStoreTest, DatabaseOfAnotherShapeIsMovedAside) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // A valid database whose table has the right name but a single column, so the name alone must
    // not be enough to accept it.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(AsideFiles(dir.path).size(), 1u);
    store.SetInt("a", 1);
    // The fresh store has a usable table: the commit would fail if the foreign one were still in
    // place.
    EXPECT_TRUE(store.Flush());
}

// Runs SQL on a database of its own in `dir`, then takes a copy of the file
// and whatever journal files it has while the connection is still open, the
// way a crash would leave them, into `into`.
void SnapshotDatabase(const fs::path& dir, const fs::path& into, const std::vector<std::string>& steps) {
    const fs::path source = dir / "source.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    // SQLite would otherwise fold the journal into the main file by itself once it has grown
    // enough, and the copy would lack the unfolded journal the test needs.
    sqlite3_wal_autocheckpoint(db, 0);
    for (const std::string& sql : steps) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db);
    }
    // A journal file exists only in some journal modes and states, so each is copied if it is
    // there. The target is the path of the copied main file, and the same suffixes are added to
    // it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path from = source.string() + suffix;
        if (fs::exists(from)) fs::copy_file(from, into.string() + suffix);
    }
    // Closing comes after the copy because it would spoil the picture: it rolls back an open
    // transaction, and as the last connection it folds a WAL journal and deletes it.
    sqlite3_close(db);
}

// Builds one transaction that inserts count rows into a table of two columns, since a commit for
// each row would be far slower. Row 27, for instance, gets the key 'row/27' and sixty times the
// letter b, as 27 % 26 is 1. The text goes into the SQL unescaped, so the table name must be a
// plain identifier.
std::string ManyRows(const char* table, int count) {
    std::string sql = "BEGIN;";
    for (int i = 0; i < count; ++i) {
        sql += std::string("INSERT INTO ") + table + " VALUES('row/" + std::to_string(i) + "', '" +
               std::string(60, static_cast<char>('a' + i % 26)) + "');";
    }
    return sql + "COMMIT;";
}

// Equal bytes, or where the first difference is (the files are too large to
// print).
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Walks to the first byte that differs or to the end of the shorter text. For "abc" and "abcd"
    // it stops at 3, and the sizes then show that one is merely longer.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at;
}

// Overwrites bytes in place. Opening for both reading and writing keeps the rest of the file;
// opening for writing alone would empty it. The range should end within the file, or the file
// would grow.
void Damage(const fs::path& file, std::uintmax_t offset, int count) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(offset));
    for (int i = 0; i < count; ++i) io.put('\xAA');
}

// Databases that are not our store, each made by another program (or by a
// crash) and shaped so that a check which writes anything, even only the
// journal mode in the header or a fold of the journal on close, changes what
// is kept.
struct ForeignFile {
    const char* name;
    // Run in order on a single connection, and each has to succeed. A list may end inside an open
    // transaction, which is then copied unfinished.
    std::vector<std::string> steps;
    // Bytes to overwrite in the main file after the snapshot: {offset as a
    // fraction of the size, count}.
    double damageAt = -1;
};

// The damaged store first folds its 3000 rows into the main file with a truncating checkpoint, so
// the last insert sits in the journal alone and the damage at half the size hits the folded rows.
// In the last entry a cache of two pages forces changed pages into the main file before any
// commit, which leaves a rollback journal that is needed to undo them.
const ForeignFile FOREIGN_FILES[] = {
    {"a table of another shape, rollback journal",
     {"CREATE TABLE prefs(name TEXT)", "INSERT INTO prefs VALUES('x')"}},
    {"another program's tables only", {"CREATE TABLE notes(body TEXT)", "INSERT INTO notes VALUES('mine')"}},
    {"a table of another shape with an unfolded journal",
     {"PRAGMA journal_mode=WAL", "CREATE TABLE prefs(name TEXT, other)", "INSERT INTO prefs VALUES('x', 1)"}},
    {"a damaged store with an unfolded journal",
     {"PRAGMA journal_mode=WAL", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
      ManyRows("prefs", 3000), "PRAGMA wal_checkpoint(TRUNCATE)", "INSERT INTO prefs VALUES('~late', 1)"},
     0.5},
    // Copied in the middle of a large transaction: undoing it needs a write.
    {"another program's tables with an interrupted transaction",
     {"CREATE TABLE notes(name TEXT, body TEXT)", ManyRows("notes", 2000), "PRAGMA cache_size=2", "BEGIN",
      "UPDATE notes SET body = 'changed'"}},
};

// Puts one foreign database in the store's place, opens and uses a store there, and then compares
// the moved files with what was there before. The list of errors is the fixture's own, passed by
// reference because the log callback fills it.
void CheckMovedAsideFaithfully(const ForeignFile& foreign, std::vector<std::string>& errors) {
    TempDir local;
    // The database is built in a second folder, so that the store's folder holds nothing but the
    // copied files.
    TempDir work;
    const fs::path file = local.path / "prefs.sqlite";
    ASSERT_NO_FATAL_FAILURE(SnapshotDatabase(work.path, file, foreign.steps));
    if (foreign.damageAt >= 0) {
        // The offset follows the real size: a file of 300000 bytes with 0.5 is overwritten from
        // byte 150000 on.
        Damage(file, static_cast<std::uintmax_t>(static_cast<double>(fs::file_size(file)) * foreign.damageAt),
               4000);
    }
    // Every file as it was; the shared-memory index only has to go along,
    // its content is rebuilt by whoever opens the database next.
    std::map<std::string, std::optional<std::string>> before;
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
        const fs::path path = file.string() + suffix;
        // An absent file is recorded as such, which differs from an empty one, so a journal that
        // appears or vanishes in the move is noticed.
        before[suffix] = fs::exists(path) ? std::optional(ReadAll(path)) : std::nullopt;
    }
    errors.clear();

    PreferenceStore store;
    ASSERT_TRUE(store.Open(local.path.string()));
    EXPECT_FALSE(store.HasKey("row/1"));
    // The new store is used and closed before the comparison. A write that still went to the moved
    // database would show in its bytes, and closing also clears away the new store's own journal,
    // which would otherwise look like one left behind.
    store.SetInt("fresh", 1);
    store.Close();

    // The moved file with its journal files, and nothing else.
    std::vector<fs::path> mains;
    for (const auto& path : AsideFiles(local.path)) {
        const std::string name = path.filename().string();
        // Drops the journal files from the list, leaving the main file; their names are then
        // derived from it by adding the suffix.
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            mains.push_back(path);
    }
    ASSERT_EQ(mains.size(), 1u);
    for (const auto& [suffix, content] : before) {
        SCOPED_TRACE("file" + suffix);
        const fs::path moved = mains[0].string() + suffix;
        // Works in both directions: a file that existed must have moved along, and one that did
        // not must not have been created by the check.
        EXPECT_EQ(fs::exists(moved), content.has_value());
        // The empty suffix is left out because the fresh store now has the main file's old name.
        EXPECT_FALSE(fs::exists(file.string() + suffix) && suffix != "") << "left behind";
        if (content && suffix != "-shm") {
            EXPECT_TRUE(SameBytes(ReadAll(moved), *content));
        }
    }
    EXPECT_FALSE(errors.empty());

    // Opening again shows that the new store was written to the usual place and is accepted there.
    ASSERT_TRUE(store.Open(local.path.string()));
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

TEST_F(PreferenceStoreTest, ForeignOrDamagedDatabaseIsMovedAsideByteForByteWithItsJournal) {
    for (const auto& foreign : FOREIGN_FILES) {
        SCOPED_TRACE(foreign.name);
        CheckMovedAsideFaithfully(foreign, errors);
    }
}

TEST_F(PreferenceStoreTest, EmptyDatabaseFileIsTakenAsANewStore) {
    // A crash right after the file was created leaves it without a table.
    std::ofstream(dir.path / "prefs.sqlite", std::ios::binary).flush();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    // An empty file holds no data worth keeping, so it is used as it is, with nothing moved aside
    // and no error logged.
    EXPECT_TRUE(AsideFiles(dir.path).empty());
    EXPECT_TRUE(errors.empty());
    store.SetString("k", "v");
    store.Close();
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, OpenFailsWhenTheFolderCannotBeCreated) {
    // A plain file stands where a folder is needed, so creating the folder below it fails whatever
    // rights the user has.
    std::ofstream(dir.path / "file") << "x";
    PreferenceStore store;
    store.SetInt("kept", 1);
    EXPECT_FALSE(store.Open((dir.path / "file" / "sub").string()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(errors.empty());
    store.SetInt("k", 2);
    // After a failed Open the store works in memory, and a flush counts as success because there
    // is no file to write.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("k"), 2);
}

TEST_F(PreferenceStoreTest, FailedCommitKeepsChangesPendingForTheNextFlush) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    // Another connection holds the write lock, so the commit cannot start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, while the store can still read. The commit below is refused,
    // and nothing is wrong with the file itself.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 2);
    store.SetInt("b", 3);
    EXPECT_FALSE(store.Flush());
    // The changes stay marked as pending, so a later flush can write them without the caller
    // setting them again.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_FALSE(errors.empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(dir.path.string()));
    // The file holds 2, the value set during the failed commit, and not the 1 that was committed
    // before it.
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(store.GetInt("b"), 3);
}

// The frame loop flushes every frame: a commit that keeps failing must not
// write the same line sixty times a second, and a new failure after one that
// landed is said again.
TEST_F(PreferenceStoreTest, ACommitThatKeepsFailingIsLoggedOnceUntilOneLands) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // A lambda of its own, as gtest's fatal assertions return without a value and so need a
    // function that returns nothing.
    auto lock = [&] {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    auto unlock = [&] { ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); };

    lock();
    // Four failed commits, each with a new value pending, must leave a single line in the log.
    for (int frame = 0; frame < 4; ++frame) {
        store.SetInt("frame", frame);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(errors.size(), 1u);
    unlock();
    // The commit that lands ends the run of failures, so the next failure counts as a new one.
    EXPECT_TRUE(store.Flush());

    lock();
    store.SetInt("frame", 9);
    EXPECT_FALSE(store.Flush());
    // Nothing was set since the last try, but the change is still pending, so this is a second
    // real failure; it adds no line, and the total stays at two.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(errors.size(), 2u);
    unlock();
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetInt("frame"), 9);
}

// Two running copies of the game on one data folder (a second window, a tool
// run while the game is open) would each write what they changed over what
// the other holds: one group's routes end up a mix of two groups. The
// second copy reads the store and keeps its changes to itself.
TEST_F(PreferenceStoreTest, ASecondRunningCopyReadsTheStoreAndNeverWritesIt) {
    // A folder that no store has open is not held.
    EXPECT_FALSE(PreferenceStore::IsHeldByAnotherCopy(dir.path.string()));
    PreferenceStore first;
    ASSERT_TRUE(first.Open(dir.path.string()));
    // The hold is seen even from the process that has it, which lets this test play both copies by
    // itself.
    EXPECT_TRUE(PreferenceStore::IsHeldByAnotherCopy(dir.path.string()));
    first.SetString("usercardgroups/groups/1/title", "Kept");
    first.SetInt("usercardgroups/numberofgroups", 2);
    ASSERT_TRUE(first.Flush());

    {
        PreferenceStore second;
        // Unlike a store locked by a foreign program, this one is loaded before Open says no: a
        // false result does not mean that the store is empty.
        EXPECT_FALSE(second.Open(dir.path.string())) << "a second copy must not write the store";
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.GetString("usercardgroups/groups/1/title"), "Kept") << "it still shows the store";
        second.SetString("usercardgroups/groups/1/title", "Overwritten");
        second.SetInt("usercardgroups/numberofgroups", 5);
        // Reports success though nothing goes to the file: the second copy behaves like a store in
        // memory, and its changes end with it.
        EXPECT_TRUE(second.Flush());
        EXPECT_EQ(second.GetString("usercardgroups/groups/1/title"), "Overwritten");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("another running copy"), std::string::npos) << errors.back();
    }
    // The first copy must still be able to commit after the second has come and gone.
    first.SetString("players/0/name", "Ann");
    ASSERT_TRUE(first.Flush());
    EXPECT_TRUE(PreferenceStore::IsHeldByAnotherCopy(dir.path.string()))
        << "the second copy's going leaves the first one's hold";
    first.Close();
    EXPECT_FALSE(PreferenceStore::IsHeldByAnotherCopy(dir.path.string()));

    // Once the first copy is gone the folder is free again.
    PreferenceStore later;
    ASSERT_TRUE(later.Open(dir.path.string()));
    // The values are the first copy's, so neither the second copy's changes nor its end reached
    // the file.
    EXPECT_EQ(later.GetString("usercardgroups/groups/1/title"), "Kept");
    EXPECT_EQ(later.GetInt("usercardgroups/numberofgroups"), 2);
    EXPECT_EQ(later.GetString("players/0/name"), "Ann");
}

TEST_F(PreferenceStoreTest, ResetForTestingDropsMemoryAndFileWithoutWriting) {
    PreferenceStore& store = PreferenceStore::Instance();
    // The instance is shared by the whole process, and an earlier test may have left values or an
    // open file in it.
    store.ResetForTesting();
    ASSERT_TRUE(store.Open(dir.path.string()));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // Left unflushed on purpose. Close would commit it, while the reset has to drop it, as the
    // reopened store shows.
    store.SetInt("b", 2);
    store.ResetForTesting();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    // Leaves the shared instance empty and closed before the fixture's folder goes away.
    store.ResetForTesting();
}

// What the store should answer, kept beside it by the test below.
using Model = std::map<std::string, std::variant<int, std::string>>;

::testing::AssertionResult Matches(const PreferenceStore& store, const Model& model,
                                   const std::vector<std::string>& keys) {
    // Asks for every key the test can use, not just those in the model, so an entry that should
    // have been deleted is found too.
    for (const std::string& key : keys) {
        auto expected = model.find(key);
        if (expected == model.end()) {
            if (store.HasKey(key)) return ::testing::AssertionFailure() << "'" << key << "' should be gone";
            continue;
        }
        if (!store.HasKey(key)) return ::testing::AssertionFailure() << "'" << key << "' is missing";
        if (const int* number = std::get_if<int>(&expected->second)) {
            // The default is chosen to differ from the expected value: for 5 it is 6, so a getter
            // that falls back to the default cannot pass. Reading the same key as text must give
            // the default, which checks the stored type as well.
            if (store.GetInt(key, *number + 1) != *number || store.GetString(key, "d") != "d")
                return ::testing::AssertionFailure() << "'" << key << "' should hold " << *number;
        } else {
            const std::string& text = std::get<std::string>(expected->second);
            // The same with text: the default has a "?" added, so it can never equal the expected
            // value.
            if (store.GetString(key, text + "?") != text || store.GetInt(key, -99) != -99)
                return ::testing::AssertionFailure() << "'" << key << "' should hold '" << text << "'";
        }
    }
    return ::testing::AssertionSuccess();
}

// Loaded entries, changes on top of them, commits of either, reopening and
// deleting everything, interleaved at random (a fixed seed) and checked
// against a plain map after every step: the memory the store reads from and
// the file it writes must agree with it at all times. Keys include the empty
// key and keys that are prefixes of each other.
TEST_F(PreferenceStoreTest, ReadsAgreeWithEveryChangeAcrossFlushesAndReopens) {
    std::vector<std::string> keys = {"", "a", "ab", "abc", "b", "players/1/name", "players/10/name"};
    for (int i = 0; i < 40; ++i) keys.push_back("groups/" + std::to_string(i));
    std::mt19937 random(14);
    // Gives an index from 0 to count - 1, so count must be at least 1. All choices come from the
    // one generator, in a fixed order; adding a call to it changes every later step.
    auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };

    Model model;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    for (int step = 0; step < 3000; ++step) {
        const std::string& key = keys[pick(keys.size())];
        // Of 100 values, 40 set a number, 35 set text, 13 delete a key, 6 flush, 5 reopen and 1
        // deletes everything. The rare last case gives the store time to fill up between two
        // clearings.
        const size_t action = pick(100);
        std::string did;
        if (action < 40) {
            // Gives -500 to 499, so negative numbers and zero occur, and the default one above the
            // value cannot overflow.
            const int value = static_cast<int>(pick(1000)) - 500;
            store.SetInt(key, value);
            model[key] = value;
            did = "set int";
        } else if (action < 75) {
            // About a third of the texts are long. The step number at the end makes a value differ
            // from the one before it, so a stale answer is noticed: step 12 gives "xxx12" when
            // short.
            const std::string value = std::string(pick(3) == 0 ? 200 : 3, 'x') + std::to_string(step);
            store.SetString(key, value);
            model[key] = value;
            did = "set text";
        } else if (action < 88) {
            store.DeleteKey(key);
            model.erase(key);
            did = "delete";
        } else if (action < 94) {
            ASSERT_TRUE(store.Flush());
            did = "flush";
        } else if (action < 99) {
            // The model stays as it is: Close commits what is pending, so reopening must not
            // change a single answer.
            store.Close();
            ASSERT_TRUE(store.Open(dir.path.string()));
            did = "reopen";
        } else {
            store.DeleteAll();
            model.clear();
            did = "delete all";
        }
        // Checking after each step, and not just at the end, names the operation after which the
        // store first went wrong.
        ASSERT_TRUE(Matches(store, model, keys))
            << "after step " << step << ": " << did << " '" << key << "'";
    }
    // One last comparison through a new object, which can know nothing but what the file holds.
    store.Close();
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dir.path.string()));
    EXPECT_TRUE(Matches(reopened, model, keys));
    EXPECT_TRUE(errors.empty());
}

// Rewriting a large loaded value lets the store drop the old one from
// memory; every other loaded entry, and what the file holds, stay as they were.
TEST_F(PreferenceStoreTest, RewritingALargeLoadedValueKeepsEveryOtherEntry) {
    // Three mebibytes, far more than all the other entries together, so that the replaced value is
    // worth dropping from memory.
    const std::string large(3 << 20, 'L');
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(dir.path.string()));
        store.SetString("players/0/name", large);
        for (int i = 0; i < 500; ++i) store.SetInt("n/" + std::to_string(i), i);
        store.SetString("gone", "soon");
        // Closing and opening again turns the values into loaded ones, which is the state this
        // test is about.
        store.Close();
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path.string()));
    // A deletion, a large rewrite and a small change are all pending together, and the checks up
    // to the next Close read them on top of the loaded entries.
    store.DeleteKey("gone");
    store.SetString("players/0/name", "Ann");
    store.SetInt("n/7", 70);
    EXPECT_EQ(store.GetString("players/0/name"), "Ann");
    EXPECT_FALSE(store.HasKey("gone"));
    // Entry 7 was changed to 70; any other entry still equals its index, which would fail if
    // dropping the large value had shifted or removed a neighbour.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(store.GetInt("n/" + std::to_string(i), -1), i == 7 ? 70 : i) << i;
    store.Close();
    ASSERT_TRUE(store.Open(dir.path.string()));
    EXPECT_EQ(store.GetString("players/0/name"), "Ann");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("n/7"), 70);
    EXPECT_EQ(store.GetInt("n/499"), 499);
}

}  // namespace
}  // namespace engine
