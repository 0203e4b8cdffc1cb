#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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

// What a get finds under a key: a view into the store's memory, valid until
// the next change.
struct Found {
    enum class Kind : uint8_t { Int, Text, Unreadable } kind = Kind::Unreadable;
    int number = 0;
    std::string_view text;
};

Found ToFound(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return {Found::Kind::Int, *number, {}};
    if (const std::string* text = std::get_if<std::string>(&value)) return {Found::Kind::Text, 0, *text};
    return {};
}

// The entries as read from the file: every key and text back to back in one
// block of bytes, one small record per entry, and an open-addressed index
// over the records. A store of 100,000 keys loads with a handful of
// allocations instead of two or three per key, and frees them as quickly.
// Changes made after the load live beside it (PreferenceStore::Impl::changes).
class LoadedEntries {
public:
    void Reserve(size_t byteCount) { bytes.reserve(byteCount); }

    // Appends an entry while loading; a key met twice keeps its last value.
    void Add(std::string_view key, Found value) {
        Entry entry;
        entry.at = bytes.size();
        entry.keyLength = static_cast<uint32_t>(key.size());
        entry.textLength = static_cast<uint32_t>(value.text.size());
        entry.number = value.number;
        entry.kind = value.kind;
        bytes.append(key);
        bytes.append(value.text);
        entries.push_back(entry);
    }

    // Builds the index once the last entry is in.
    void Index() {
        size_t capacity = 16;
        while (capacity < entries.size() * 2) capacity *= 2;
        slots.assign(capacity, 0);
        mask = capacity - 1;
        for (uint32_t i = 0; i < entries.size(); ++i) {
            const std::string_view key = Key(entries[i]);
            const size_t hash = Hash(key);
            size_t slot = hash & mask;
            while (slots[slot] != 0) {
                if (Matches(slots[slot], hash, key)) break;
                slot = (slot + 1) & mask;
            }
            slots[slot] = Slot(hash, i);
        }
    }

    bool Find(std::string_view key, Found& out) const {
        if (slots.empty()) return false;
        const size_t hash = Hash(key);
        for (size_t slot = hash & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
            if (!Matches(slots[slot], hash, key)) continue;
            const Entry& entry = entries[(slots[slot] & 0xFFFFFFFFu) - 1];
            out.kind = entry.kind;
            out.number = entry.number;
            out.text = std::string_view(bytes.data() + entry.at + entry.keyLength, entry.textLength);
            return true;
        }
        return false;
    }

    // Bytes of keys and texts held.
    size_t ByteSize() const { return bytes.size(); }

    // Keeps only the entries `drop` says no; the rest's memory goes back.
    template <class Drop>
    void RemoveIf(Drop drop) {
        LoadedEntries kept;
        kept.entries.reserve(entries.size());
        for (const Entry& entry : entries) {
            const std::string_view key = Key(entry);
            if (drop(key)) continue;
            kept.Add(key, {entry.kind, entry.number,
                           std::string_view(bytes.data() + entry.at + entry.keyLength, entry.textLength)});
        }
        kept.Index();
        *this = std::move(kept);
    }

    void Clear() {
        // Swapping with empty ones hands the memory back, which clear() would keep.
        std::string().swap(bytes);
        std::vector<Entry>().swap(entries);
        std::vector<uint64_t>().swap(slots);
        mask = 0;
    }

private:
    struct Entry {
        size_t at = 0;  // the key's first byte; its text follows it
        uint32_t keyLength = 0;
        uint32_t textLength = 0;
        int number = 0;
        Found::Kind kind = Found::Kind::Unreadable;
    };

    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // A slot holds the upper half of its key's hash beside the entry's
    // number plus one (0 is a free slot), so most probes that miss never
    // touch the entry.
    static uint64_t Slot(size_t hash, uint32_t index) {
        return (static_cast<uint64_t>(hash) & 0xFFFFFFFF00000000u) | (static_cast<uint64_t>(index) + 1);
    }

    bool Matches(uint64_t slot, size_t hash, std::string_view key) const {
        if ((slot ^ static_cast<uint64_t>(hash)) >> 32 != 0) return false;
        return Key(entries[(slot & 0xFFFFFFFFu) - 1]) == key;
    }

    std::string_view Key(const Entry& entry) const {
        return std::string_view(bytes.data() + entry.at, entry.keyLength);
    }

    std::string bytes;
    std::vector<Entry> entries;
    std::vector<uint64_t> slots;
    size_t mask = 0;
};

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

// The most memory reserved up front for a store's bytes while it loads.
constexpr long long RESERVED_BYTES_MOST = 64ll << 20;

// Loaded bytes hidden by changes that are kept rather than compacted away.
constexpr size_t HIDDEN_BYTES_KEPT = 1 << 20;

// Journal pages after which the worker is asked for a checkpoint (SQLite's
// own default limit).
constexpr int CHECKPOINT_PAGES = 1000;

// The data folder opened and locked exclusively: its descriptor, or -1 with
// `held` telling whether another running copy holds it (a folder that cannot
// be opened or a file system without locks counts as free).
int TryLockFolder(const std::string& dataDir, bool& held) {
    held = false;
    const int fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct PreferenceStore::Impl {
    // What the file held when it was opened.
    LoadedEntries fileEntries;
    // Every key set or deleted since then; it hides the loaded entry of the
    // same key.
    struct Change {
        std::optional<Value> value;  // nothing: deleted
        // Not committed yet.
        bool pending = false;
    };
    // Looked up by a view as well, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Changes = std::unordered_map<std::string, Change, KeyHash, std::equal_to<>>;
    Changes changes;
    // The changes not committed yet (nodes of `changes`, which stay put).
    std::vector<Changes::value_type*> pending;
    bool pendingDeleteAll = false;
    // Bytes of loaded entries that a change hides; past a threshold they are
    // dropped, so that rewriting a large value does not keep the old one.
    size_t hiddenBytes = 0;

    sqlite3* db = nullptr;
    std::string path;
    // The last commit failure logged since a commit last landed.
    std::string loggedCommitFailure;
    Checkpointer checkpointer;

    // The data folder, held with an exclusive lock while the store is open.
    int folderLock = -1;

    ~Impl() { CloseDatabase(); }

    // One running copy of the program at a time keeps the store: each holds
    // every entry in memory and writes only what it changed, so two copies
    // would overwrite each other's groups with a mix of both. False when
    // another copy holds the folder; a file system without locks does not
    // stop the store.
    bool LockFolder(const std::string& dataDir) {
        bool held = false;
        folderLock = TryLockFolder(dataDir, held);
        return !held;
    }

    void UnlockFolder() {
        if (folderLock < 0) return;
        ::close(folderLock);
        folderLock = -1;
    }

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
        loggedCommitFailure.clear();
        UnlockFolder();
    }

    // The change record of `key`, marked pending.
    Change& Touch(const std::string& key) {
        auto [it, inserted] = changes.try_emplace(key);
        Change& change = it->second;
        if (inserted) {
            Found hidden;
            if (fileEntries.Find(key, hidden)) {
                hiddenBytes += key.size() + hidden.text.size();
                if (hiddenBytes > HIDDEN_BYTES_KEPT && hiddenBytes * 2 > fileEntries.ByteSize()) {
                    fileEntries.RemoveIf(
                        [this](std::string_view loadedKey) { return changes.contains(loadedKey); });
                    hiddenBytes = 0;
                }
            }
        }
        if (!change.pending) {
            change.pending = true;
            pending.push_back(&*it);
        }
        return change;
    }

    bool Lookup(const std::string& key, Found& out) const {
        if (!changes.empty()) {
            auto found = changes.find(key);
            if (found != changes.end()) {
                if (!found->second.value) return false;
                out = ToFound(*found->second.value);
                return true;
            }
        }
        return fileEntries.Find(key, out);
    }

    void ForgetPending() {
        for (Changes::value_type* entry : pending) entry->second.pending = false;
        pending.clear();
        pendingDeleteAll = false;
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
    std::optional<OpenFailure> Check(const std::string& file, LoadedEntries& loaded) {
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
    std::optional<OpenFailure> CheckReadOnly(const std::string& file, bool fullCheck, LoadedEntries& loaded) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return Fail();
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 250);
        bool hasTable = false;
        if (std::optional<OpenFailure> failure = Verify(fullCheck, hasTable)) return failure;
        if (hasTable) {
            if (std::optional<OpenFailure> failure = Load(loaded)) {
                loaded.Clear();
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
    std::optional<OpenFailure> TryOpen(const std::string& file, LoadedEntries* loaded, bool verify) {
        std::error_code ec;
        if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
            return OpenFailure{"not a regular file", true};
        // Only the thread that owns the store uses this connection (the
        // checkpointer has its own), so SQLite's per-call locking is not needed.
        if (sqlite3_open_v2(file.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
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
    std::optional<OpenFailure> Load(LoadedEntries& loaded) {
        // The file's size bounds the bytes of its keys and texts; reserving
        // it (up to a limit, whatever a damaged header claims) spares copying
        // them as the block grows. Counting the rows first would read every
        // page twice.
        {
            Statement size(db, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
            if (size && sqlite3_step(size.get()) == SQLITE_ROW) {
                const sqlite3_int64 fileBytes = sqlite3_column_int64(size.get(), 0);
                loaded.Reserve(
                    static_cast<size_t>(std::clamp<sqlite3_int64>(fileBytes, 0, RESERVED_BYTES_MOST)));
            }
        }
        Statement select(db, "SELECT key, value FROM prefs");
        if (!select) return Fail();
        sqlite3_stmt* row = select.get();
        int rc;
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            if (keyText == nullptr) continue;
            const std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            Found value;
            switch (sqlite3_column_type(row, 1)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
                    if (number >= std::numeric_limits<int>::min() &&
                        number <= std::numeric_limits<int>::max()) {
                        value.kind = Found::Kind::Int;
                        value.number = static_cast<int>(number);
                    }
                    break;
                }
                case SQLITE_TEXT: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                    if (text != nullptr) {
                        value.kind = Found::Kind::Text;
                        value.text =
                            std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
                    }
                    break;
                }
                default:
                    break;
            }
            loaded.Add(key, value);
        }
        if (rc != SQLITE_DONE) return Fail();
        loaded.Index();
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
        LogCommitFailure();
        return false;
    }

    // A commit that cannot land (a read-only file, a full disk, a lock held
    // by another program) is tried again at every flush, that is every
    // frame: the same failure is logged once until a commit lands.
    void LogCommitFailure() {
        std::string message = std::string("Preference store: ") + sqlite3_errmsg(db);
        if (message == loggedCommitFailure) return;
        LogError(message);
        loggedCommitFailure = std::move(message);
    }

    bool WritePending() {
        if (pendingDeleteAll && !Exec("DELETE FROM prefs")) return false;
        Statement upsert(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !remove) {
            LogCommitFailure();
            return false;
        }
        for (const Changes::value_type* entry : InKeyOrder()) {
            const std::optional<Value>& value = entry->second.value;
            if (!Step(value ? upsert.get() : remove.get(), entry->first, value ? &*value : nullptr))
                return false;
        }
        return true;
    }

    // The pending changes sorted by key. Writing in key order touches each
    // page of the table's b-tree once instead of jumping about it; a
    // renumbering of thousands of routes commits several times faster that
    // way. Keys share long beginnings ("usercardgroups/groups/"), so each is
    // first compared by the eight bytes after the beginning all of them
    // share, as one number, and only a tie compares the strings.
    std::vector<const Changes::value_type*> InKeyOrder() const {
        size_t shared = pending.empty() ? 0 : pending.front()->first.size();
        for (const Changes::value_type* entry : pending) {
            const std::string& first = pending.front()->first;
            const std::string& key = entry->first;
            size_t same = 0;
            const size_t most = std::min(shared, key.size());
            while (same < most && key[same] == first[same]) ++same;
            shared = same;
        }
        struct Ranked {
            uint64_t rank;
            const Changes::value_type* entry;
        };
        std::vector<Ranked> ranked;
        ranked.reserve(pending.size());
        for (const Changes::value_type* entry : pending) {
            const std::string& key = entry->first;
            uint64_t rank = 0;
            for (size_t i = 0; i < 8; ++i) {
                const size_t at = shared + i;
                rank = (rank << 8) | (at < key.size() ? static_cast<unsigned char>(key[at]) : 0u);
            }
            ranked.push_back({rank, entry});
        }
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.entry->first < b.entry->first;
        });
        std::vector<const Changes::value_type*> ordered;
        ordered.reserve(ranked.size());
        for (const Ranked& item : ranked) ordered.push_back(item.entry);
        return ordered;
    }

    // Runs one prepared write of `key` (and `value`, when there is one).
    bool Step(sqlite3_stmt* statement, const std::string& key, const Value* value) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value != nullptr) {
            if (const int* number = std::get_if<int>(value)) {
                sqlite3_bind_int(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done) LogCommitFailure();
        sqlite3_reset(statement);
        return done;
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
    LoadedEntries loaded;
    if (!impl->LockFolder(dataDir)) {
        // Another running copy keeps the store: this one shows what it holds
        // and keeps its own changes in memory.
        if (impl->Check(file, loaded)) loaded.Clear();
        impl->fileEntries = std::move(loaded);
        impl->hiddenBytes = 0;
        impl->changes.clear();
        impl->pending.clear();
        impl->pendingDeleteAll = false;
        LogError("Preference store: " + file + " is in use by another running copy of the program");
        return false;
    }
    // Every way out below but the last leaves the folder to others again.
    struct UnlockUnlessOpened {
        Impl& store;
        bool opened = false;
        ~UnlockUnlessOpened() {
            if (!opened) store.UnlockFolder();
        }
    } lock{*impl};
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
        loaded.Clear();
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
        loaded.Clear();
        failure = impl->TryOpen(file, nullptr, false);
        if (failure) {
            LogError("Preference store: cannot create " + file + ": " + failure->message);
            return false;
        }
    }
    impl->fileEntries = std::move(loaded);
    impl->hiddenBytes = 0;
    impl->changes.clear();
    impl->pending.clear();
    impl->pendingDeleteAll = false;
    impl->StartCheckpointer(file);
    lock.opened = true;
    return true;
}

void PreferenceStore::Close() {
    if (impl->db == nullptr) return;
    Flush();
    impl->CloseDatabase();
}

bool PreferenceStore::IsHeldByAnotherCopy(const std::string& dataDir) {
    bool held = false;
    const int fd = TryLockFolder(dataDir, held);
    if (fd >= 0) ::close(fd);
    return held;
}

bool PreferenceStore::IsOpen() const {
    return impl->db != nullptr;
}

const std::string& PreferenceStore::FilePath() const {
    return impl->path;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    Found found;
    if (!impl->Lookup(key, found) || found.kind != Found::Kind::Int) return defaultValue;
    return found.number;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Found found;
    if (!impl->Lookup(key, found) || found.kind != Found::Kind::Text) return defaultValue;
    return std::string(found.text);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    Found ignored;
    return impl->Lookup(key, ignored);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    impl->Touch(key).value = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::optional<Value>& slot = impl->Touch(key).value;
    // Rewriting a text keeps its buffer when the new one fits.
    if (std::string* text = slot ? std::get_if<std::string>(&*slot) : nullptr) {
        *text = value;
    } else {
        slot.emplace(std::in_place_type<std::string>, value);
    }
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Memory mirrors the file plus the pending changes, so a key absent
    // from memory is absent from the file too (or already being deleted).
    if (!HasKey(key)) return;
    impl->Touch(key).value.reset();
}

void PreferenceStore::DeleteAll() {
    impl->fileEntries.Clear();
    impl->hiddenBytes = 0;
    impl->changes.clear();
    impl->pending.clear();
    impl->pendingDeleteAll = true;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (impl->db == nullptr) {
        // In memory only: nothing to commit to.
        impl->ForgetPending();
        return true;
    }
    if (!impl->Exec("BEGIN IMMEDIATE")) return false;
    if (!impl->WritePending() || !impl->Exec("COMMIT")) {
        sqlite3_exec(impl->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    impl->ForgetPending();
    if (!impl->loggedCommitFailure.empty()) {
        LogInfo("Preference store: changes committed again");
        impl->loggedCommitFailure.clear();
    }
    Platform::Current().OnStoreCommitted();
    return true;
}

bool PreferenceStore::HasPendingChanges() const {
    return impl->pendingDeleteAll || !impl->pending.empty();
}

void PreferenceStore::ResetForTesting() {
    impl->CloseDatabase();
    impl->fileEntries.Clear();
    impl->hiddenBytes = 0;
    impl->changes.clear();
    impl->pending.clear();
    impl->pendingDeleteAll = false;
}

}  // namespace engine
