#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* FILE_NAME = "prefs.sqlite";

// What a key holds in memory. Unreadable marks a stored value of a kind the
// store never writes (a real, a blob, an integer outside int): the key
// exists, and every get of it answers the default.
struct Unreadable {};
using Value = std::variant<int, std::string, Unreadable>;

std::string TimestampSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// A free name for `path` moved aside: path.corrupt-<UTC time>[-n].
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + TimestampSuffix();
    std::string candidate = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored) || fs::exists(candidate + "-wal", ignored); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// The files SQLite keeps beside a database: they belong to it and travel with it.
constexpr const char* JOURNAL_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Copies the file and its journal files to `to`, byte for byte.
bool CopyWithJournals(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, ec);
    for (const char* suffix : JOURNAL_SUFFIXES) {
        std::error_code exists;
        if (!ec && fs::exists(from + suffix, exists)) fs::copy_file(from + suffix, to + suffix, ec);
    }
    if (!ec) return true;
    error = ec.message();
    std::error_code ignored;
    fs::remove(to, ignored);
    for (const char* suffix : JOURNAL_SUFFIXES) fs::remove(to + suffix, ignored);
    return false;
}

void RemoveWithJournals(const std::string& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* suffix : JOURNAL_SUFFIXES) fs::remove(file + suffix, ignored);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt; }
    explicit operator bool() const { return stmt != nullptr; }

private:
    sqlite3_stmt* stmt = nullptr;
};

// Copying the journal back into the database file (a checkpoint) costs as
// much as a large commit. Left to SQLite it happens inside whichever commit
// crosses the journal's size limit, so a frame that renumbers thousands of
// routes would pay for it too. A worker with a connection of its own does it
// instead, off the frame; the file format and the crash safety are the same
// (a checkpoint interrupted at any point is redone on the next open).
class Checkpointer {
public:
    ~Checkpointer() { Stop(); }

    bool Start(const std::string& file) {
        Stop();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db, 250);
        // A connection learns that the file is in WAL mode only when it first
        // reads it; until then every checkpoint it is asked for does nothing.
        if (sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        stopping = false;
        requested = false;
        worker = std::thread([this] { Run(); });
        return true;
    }

    void Request() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            requested = true;
        }
        wake.notify_one();
    }

    void Stop() {
        if (worker.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                stopping = true;
            }
            wake.notify_one();
            worker.join();
        }
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    bool IsRunning() const { return worker.joinable(); }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return requested || stopping; });
            if (stopping) return;
            requested = false;
            lock.unlock();
            // Passive: copies what no reader still needs and never waits for
            // the writer, so the frame's commits go on meanwhile.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool stopping = false;
};

// Journal pages after which the worker is asked for a checkpoint (SQLite's
// own default limit).
constexpr int CHECKPOINT_PAGES = 1000;

}  // namespace

struct PreferenceStore::Impl {
    std::unordered_map<std::string, Value> values;
    // Changes since the last flush: a value to write, or nothing to delete.
    std::unordered_map<std::string, std::optional<Value>> pending;
    bool pendingDeleteAll = false;

    sqlite3* db = nullptr;
    std::string path;
    Checkpointer checkpointer;

    ~Impl() { CloseDatabase(); }

    // Hands checkpoints to the worker once the journal has grown; without a
    // worker SQLite keeps doing them itself inside commits.
    void StartCheckpointer(const std::string& file) {
#if ZELVI_SINGLE_THREADED
        // SQLite checkpoints inside the commits instead.
        (void)file;
        return;
#endif
        if (!checkpointer.Start(file)) return;
        sqlite3_wal_autocheckpoint(db, 0);
        sqlite3_wal_hook(
            db,
            [](void* self, sqlite3*, const char*, int pages) {
                if (pages >= CHECKPOINT_PAGES) static_cast<Impl*>(self)->checkpointer.Request();
                return SQLITE_OK;
            },
            this);
    }

    void CloseDatabase() {
        // The worker goes first; closing the last connection then folds the
        // journal back into the file.
        checkpointer.Stop();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
        path.clear();
    }

    void Set(const std::string& key, Value value) {
        values.insert_or_assign(key, value);
        pending.insert_or_assign(key, std::move(value));
    }

    struct OpenFailure {
        std::string message;
        // The file is not a store we can read (garbage, damage, another
        // schema), as opposed to a store we cannot reach just now (locked,
        // no permission, disk error), which must be left as it is.
        bool unreadable = false;
        // The file could not be looked at without writing to it: SQLite
        // must first undo an interrupted transaction (a hot journal).
        bool needsWrite = false;
    };

    // Looks at the file without changing a byte of it or of its journal
    // files, so that a file which turns out not to be a store can be moved
    // aside exactly as it was found: a read-only connection that does not
    // fold the journal back when it closes. (Setting the journal mode,
    // creating the table or the fold on close would each write.)
    std::optional<OpenFailure> Check(const std::string& file,
                                     std::unordered_map<std::string, Value>& loaded) {
        std::error_code ec;
        if (!fs::exists(file, ec)) return std::nullopt;
        if (!fs::is_regular_file(file, ec)) return OpenFailure{"not a regular file", true};
        // Even a reader creates the journal and its index of a database in
        // WAL mode when they are missing; those it made are removed again.
        std::vector<std::string> created;
        for (const char* suffix : JOURNAL_SUFFIXES) {
            std::error_code exists;
            if (!fs::exists(file + suffix, exists) && !exists) created.push_back(file + suffix);
        }
        // A journal left beside the file means the last run did not close
        // it (a crash, a kill, a power cut): only then is the full integrity
        // check worth its cost. A clean file is still read whole below, and a
        // damaged page on the way fails that read.
        std::error_code sizeError;
        const bool unclean =
            (fs::exists(file + "-wal", sizeError) && fs::file_size(file + "-wal", sizeError) > 0) ||
            fs::exists(file + "-journal", sizeError);
        std::optional<OpenFailure> failure = CheckReadOnly(file, unclean, loaded);
        for (const std::string& made : created) {
            std::error_code ignored;
            fs::remove(made, ignored);
        }
        return failure;
    }

    // Checks the file through a read-only connection and, when it is a
    // store, reads its entries into `loaded` on the way, so that a clean
    // start reads every page once.
    std::optional<OpenFailure> CheckReadOnly(const std::string& file, bool fullCheck,
                                             std::unordered_map<std::string, Value>& loaded) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return Fail();
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 250);
        bool hasTable = false;
        if (std::optional<OpenFailure> failure = Verify(fullCheck, hasTable)) return failure;
        if (hasTable) {
            if (std::optional<OpenFailure> failure = Load(loaded)) {
                loaded.clear();
                return failure;
            }
        }
        sqlite3_close(db);
        db = nullptr;
        return std::nullopt;
    }

    // The integrity check and the shape of the tables: none at all (a store
    // just created), or a table "prefs" of our two columns.
    std::optional<OpenFailure> Verify(bool fullCheck, bool& hasTable) {
        hasTable = false;
        if (fullCheck) {
            if (std::optional<OpenFailure> failure = QuickCheck()) return failure;
        }
        Statement objects(db, "SELECT count(*) FROM sqlite_schema");
        if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) return Fail();
        if (sqlite3_column_int64(objects.get(), 0) == 0) return std::nullopt;
        Statement shape(db,
                        "SELECT (SELECT type FROM sqlite_schema WHERE name = 'prefs'),"
                        " (SELECT group_concat(name || ':' || pk, ',') FROM"
                        " (SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid))");
        if (!shape || sqlite3_step(shape.get()) != SQLITE_ROW) return Fail();
        const unsigned char* type = sqlite3_column_text(shape.get(), 0);
        const unsigned char* columns = sqlite3_column_text(shape.get(), 1);
        if (type == nullptr || columns == nullptr ||
            std::string_view(reinterpret_cast<const char*>(type)) != "table" ||
            std::string_view(reinterpret_cast<const char*>(columns)) != "key:1,value:0") {
            return Fail("its tables are not those of a preference store");
        }
        hasTable = true;
        return std::nullopt;
    }

    std::optional<OpenFailure> QuickCheck() {
        Statement check(db, "PRAGMA quick_check");
        const int rc = check ? sqlite3_step(check.get()) : SQLITE_ERROR;
        if (rc != SQLITE_ROW) {
            const int code = sqlite3_extended_errcode(db);
            if ((code & 0xFF) == SQLITE_READONLY && code != SQLITE_READONLY) {
                OpenFailure failure = Fail();
                failure.needsWrite = true;
                return failure;
            }
            return Fail();
        }
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok" ||
            sqlite3_step(check.get()) != SQLITE_DONE) {
            return Fail("the integrity check failed");
        }
        return std::nullopt;
    }

    // Opens the file and loads it into `loaded`; on any failure closes it
    // again and says why. `verify` repeats Check's look at a file that
    // Check could not look at.
    std::optional<OpenFailure> TryOpen(const std::string& file,
                                       std::unordered_map<std::string, Value>* loaded, bool verify) {
        std::error_code ec;
        if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
            return OpenFailure{"not a regular file", true};
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            return Fail();
        }
        sqlite3_busy_timeout(db, 250);
        // WAL keeps every committed transaction whole across a crash; NORMAL
        // synchronisation cannot corrupt the file, it may only lose the last
        // commits on a power cut.
#if ZELVI_SINGLE_THREADED
        // Without threads there is no second connection (the checkpointer):
        // the journal's index then lives in this connection's memory, since
        // a shared-memory file is not to be had (the browser's file system).
        if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail();
#endif
        if (!ExpectSingleText("PRAGMA journal_mode=WAL", "wal")) return Fail();
        if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail();
        // Room for a large store's pages, so a commit that rewrites most of
        // them does not spill the cache half-way.
        sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
        // Once folded back, the journal is cut down to this size rather than
        // keeping the size of the largest commit ever made.
        sqlite3_exec(db, "PRAGMA journal_size_limit=4194304", nullptr, nullptr, nullptr);
        if (verify) {
            bool hasTable = false;
            if (std::optional<OpenFailure> failure = Verify(true, hasTable)) return failure;
        }
        if (sqlite3_exec(
                db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail();
        }
        if (loaded != nullptr) {
            if (std::optional<OpenFailure> failure = Load(*loaded)) return failure;
        }
        path = file;
        return std::nullopt;
    }

    // Reads every entry of the open connection's table into `loaded`.
    std::optional<OpenFailure> Load(std::unordered_map<std::string, Value>& loaded) {
        // Sizing the map first spares rehashing it while a large store loads.
        {
            Statement count(db, "SELECT count(*) FROM prefs");
            if (count && sqlite3_step(count.get()) == SQLITE_ROW) {
                loaded.reserve(static_cast<size_t>(sqlite3_column_int64(count.get(), 0)));
            }
        }
        Statement select(db, "SELECT key, value FROM prefs");
        if (!select) return Fail();
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const unsigned char* keyText = sqlite3_column_text(select.get(), 0);
            if (keyText == nullptr) continue;
            std::string key(reinterpret_cast<const char*>(keyText),
                            static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
            switch (sqlite3_column_type(select.get(), 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
                    if (number < std::numeric_limits<int>::min() ||
                        number > std::numeric_limits<int>::max()) {
                        loaded.insert_or_assign(std::move(key), Unreadable{});
                    } else {
                        loaded.insert_or_assign(std::move(key), static_cast<int>(number));
                    }
                    break;
                }
                case SQLITE_TEXT: {
                    const unsigned char* text = sqlite3_column_text(select.get(), 1);
                    loaded.insert_or_assign(
                        std::move(key),
                        std::string(reinterpret_cast<const char*>(text),
                                    static_cast<size_t>(sqlite3_column_bytes(select.get(), 1))));
                    break;
                }
                default:
                    loaded.insert_or_assign(std::move(key), Unreadable{});
                    break;
            }
        }
        if (rc != SQLITE_DONE) return Fail();
        return std::nullopt;
    }

    // A failure with a reason of our own is a damaged store; otherwise the
    // SQLite error decides.
    OpenFailure Fail(const char* reason = nullptr) {
        OpenFailure failure;
        if (reason != nullptr) {
            failure = {reason, true};
        } else if (db != nullptr) {
            const int code = sqlite3_errcode(db) & 0xFF;
            failure = {sqlite3_errmsg(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT ||
                                               code == SQLITE_ERROR || code == SQLITE_FORMAT ||
                                               code == SQLITE_MISMATCH};
        } else {
            failure = {"cannot open", false};
        }
        // The failing step may still hold statements, which are finalized
        // after this returns; a plain close would refuse and leak the
        // connection, this one closes it with the last of them.
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
        return failure;
    }

    bool ExpectSingleText(const char* sql, const char* expected) {
        Statement statement(db, sql);
        if (!statement) return false;
        if (sqlite3_step(statement.get()) != SQLITE_ROW) return false;
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        if (text == nullptr || std::string(reinterpret_cast<const char*>(text)) != expected) return false;
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    }

    bool Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        LogError(std::string("Preference store: ") + sqlite3_errmsg(db));
        return false;
    }

    bool WritePending() {
        if (pendingDeleteAll && !Exec("DELETE FROM prefs")) return false;
        Statement upsert(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !remove) {
            LogError(std::string("Preference store: ") + sqlite3_errmsg(db));
            return false;
        }
        // Writing in key order touches each page of the table's b-tree once
        // instead of jumping about it; a renumbering of thousands of routes
        // commits several times faster that way.
        std::vector<const std::pair<const std::string, std::optional<Value>>*> ordered;
        ordered.reserve(pending.size());
        for (const auto& entry : pending) ordered.push_back(&entry);
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* entry : ordered) {
            const auto& [key, change] = *entry;
            sqlite3_stmt* statement = change ? upsert.get() : remove.get();
            sqlite3_reset(statement);
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (change) {
                if (const int* number = std::get_if<int>(&*change)) {
                    sqlite3_bind_int(statement, 2, *number);
                } else {
                    const std::string& text = std::get<std::string>(*change);
                    sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                                      SQLITE_STATIC);
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) {
                LogError(std::string("Preference store: ") + sqlite3_errmsg(db));
                sqlite3_reset(statement);
                return false;
            }
        }
        sqlite3_reset(upsert.get());
        sqlite3_reset(remove.get());
        return true;
    }
};

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore store;
    return store;
}

PreferenceStore::PreferenceStore() : impl(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
    if (impl->db != nullptr) Flush();
}

bool PreferenceStore::Open(const std::string& dataDir) {
    if (IsOpen()) Close();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("Preference store: cannot create " + dataDir + ": " + ec.message());
        return false;
    }
    const std::string file = (fs::path(dataDir) / FILE_NAME).string();
    std::unordered_map<std::string, Value> loaded;
    std::optional<Impl::OpenFailure> failure = impl->Check(file, loaded);
    // When the check needs a write, the file and its journals are first
    // copied to where they would be moved, so that what is kept is still
    // what was found.
    std::string copied;
    if (failure && failure->needsWrite) {
        copied = AsideName(file);
        std::string copyError;
        if (!CopyWithJournals(file, copied, copyError)) {
            LogError("Preference store: cannot open " + file + " (" + failure->message +
                     ") nor keep a copy of it (" + copyError + "); it is left as it is");
            return false;
        }
        loaded.clear();
        failure = impl->TryOpen(file, &loaded, true);
        if (!failure || !failure->unreadable) RemoveWithJournals(copied);
    } else if (!failure) {
        // Read already, by the check.
        failure = impl->TryOpen(file, nullptr, false);
    }
    if (failure && !failure->unreadable) {
        LogError("Preference store: cannot open " + file + " (" + failure->message +
                 "); it is left as it is");
        return false;
    }
    if (failure) {
        // Whatever is there may still be worth something to someone: keep
        // it under another name, with its journal files, and start afresh.
        std::string aside = copied;
        if (aside.empty()) {
            aside = AsideName(file);
            std::error_code moveError;
            fs::rename(file, aside, moveError);
            if (moveError) {
                LogError("Preference store: " + file + " is unreadable (" + failure->message +
                         ") and cannot be moved aside: " + moveError.message());
                return false;
            }
            for (const char* suffix : JOURNAL_SUFFIXES) {
                std::error_code sidecarError;
                if (fs::exists(file + suffix, sidecarError))
                    fs::rename(file + suffix, aside + suffix, sidecarError);
            }
        } else {
            // The copy holds the file as it was found; what is left here has
            // been rolled back by SQLite.
            RemoveWithJournals(file);
        }
        LogError("Preference store: " + file + " is unreadable (" + failure->message + "); moved aside to " +
                 aside + ", starting empty");
        loaded.clear();
        failure = impl->TryOpen(file, nullptr, false);
        if (failure) {
            LogError("Preference store: cannot create " + file + ": " + failure->message);
            return false;
        }
    }
    impl->values = std::move(loaded);
    impl->pending.clear();
    impl->pendingDeleteAll = false;
    impl->StartCheckpointer(file);
    return true;
}

void PreferenceStore::Close() {
    if (impl->db == nullptr) return;
    Flush();
    impl->CloseDatabase();
}

bool PreferenceStore::IsOpen() const {
    return impl->db != nullptr;
}

const std::string& PreferenceStore::FilePath() const {
    return impl->path;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = impl->values.find(key);
    if (found == impl->values.end()) return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = impl->values.find(key);
    if (found == impl->values.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return impl->values.count(key) != 0;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    impl->Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    impl->Set(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Memory mirrors the file plus the pending changes, so a key absent
    // from memory is absent from the file too (or already being deleted).
    if (impl->values.erase(key) == 0) return;
    impl->pending.insert_or_assign(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    impl->values.clear();
    impl->pending.clear();
    impl->pendingDeleteAll = true;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (impl->db == nullptr) {
        // In memory only: nothing to commit to.
        impl->pending.clear();
        impl->pendingDeleteAll = false;
        return true;
    }
    if (!impl->Exec("BEGIN IMMEDIATE")) return false;
    if (!impl->WritePending() || !impl->Exec("COMMIT")) {
        sqlite3_exec(impl->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    impl->pending.clear();
    impl->pendingDeleteAll = false;
    Platform::Current().OnStoreCommitted();
    return true;
}

bool PreferenceStore::HasPendingChanges() const {
    return impl->pendingDeleteAll || !impl->pending.empty();
}

void PreferenceStore::ResetForTesting() {
    impl->CloseDatabase();
    impl->values.clear();
    impl->pending.clear();
    impl->pendingDeleteAll = false;
}

}  // namespace engine
