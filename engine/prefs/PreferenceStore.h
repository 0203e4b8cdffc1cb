#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// The persistent map from string keys ("misc/version", "players/0/name") to
// integers or strings that the whole program keeps its state in.
//
// Reads come from memory. A set is seen by the next read at once and is
// committed to disk with every other change since the last Flush() in one
// transaction, so a multi-key operation lands whole or not at all. The frame
// loop flushes once per frame and on exit.
class PreferenceStore {
public:
    // The process-wide store. Before Open() it is an empty in-memory store
    // that never touches the disk (tests and tools use it that way).
    static PreferenceStore& Instance();

    // Opens (or creates) the store file "prefs.sqlite" in dataDir, creating
    // the folder if needed, and loads every entry into memory. A file that is
    // not a readable store (garbage, damaged, a database of another program
    // or of another shape, a directory) is moved aside as
    // "prefs.sqlite.corrupt-<UTC time>" with its journal files, never
    // deleted, and logged; the store then starts empty. The file is judged
    // before anything writes to it, so what is moved aside is byte for byte
    // what was found. A store that cannot be reached
    // just now (locked by another program, no permission, a disk error) is
    // left untouched. Returns false when no store can be kept on disk (the
    // game then runs on in memory). The file's entries replace whatever was
    // in memory before; a store already open is closed (and flushed) first.
    // One running copy of the program keeps the store at a time (a lock on
    // the folder): another copy gets false too, with the file's entries in
    // memory and its own changes never written.
    bool Open(const std::string& dataDir);
    // Whether another running copy of the program keeps the store of
    // dataDir just now (a store this process has open counts too).
    static bool IsHeldByAnotherCopy(const std::string& dataDir);
    // Commits pending changes and closes the file; the store stays readable
    // in memory.
    void Close();
    bool IsOpen() const;
    // Path of the open file, "" when in memory only.
    const std::string& FilePath() const;

    // Get-with-default. A key holding the other type answers the default, as
    // does a stored value this store never writes (a real, a blob, an
    // integer outside int); such a key still counts for HasKey.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every change since the last flush in one transaction.
    // Returns false (and logs) when the commit failed; the changes stay
    // pending and are tried again at the next flush.
    bool Flush();
    bool HasPendingChanges() const;

    // Drops the in-memory state and any open file (for tests).
    void ResetForTesting();

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
