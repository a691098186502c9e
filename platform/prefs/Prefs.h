#pragma once
// The settings store: int, float and text values by key. Writes go to memory; Save() makes them
// durable in one transaction. A value read with the wrong type gives the caller's default.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Faults the settings file can be made to show, for tests and drills of what the player keeps
// when the disk misbehaves: chmod does not stop root, and a full disk is hard to come by.
enum class PrefsFault {
    None,
    ReadOnlyOpen,  // the read-write open comes out read-only, as on a read-only medium
    RefuseWrites,  // the file opens normally but every write fails, as on a full disk
};

// Where the values live between runs. Implementations: SQLite file, memory (tests).
class IPrefsBackend {
  public:
    enum class Type { Int, Float, String };
    // One stored value: `i` holds an Int, `f` a Float, `s` a String; the other fields are unused.
    struct Value {
        Type type = Type::Int;
        std::int64_t i = 0;
        double f = 0;
        std::string s;
    };
    virtual ~IPrefsBackend() = default;
    // Every stored value, read once when the store is opened.
    virtual void LoadAll(const std::function<void(const std::string&, const Value&)>& sink) = 0;
    // Applies the changes since the last commit in one transaction: first everything is deleted
    // when `deleteAll` is set, then `deletes` are removed, then `upserts` written (insert or
    // replace). Returns false when the write failed (LastFailure says why); nothing is then
    // changed. The store does the logging, so that a failure repeated on every save is logged once.
    virtual bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                        const std::vector<std::string>& deletes, bool deleteAll) = 0;
    // Why the last Commit returned false: `kind` stays the same for every repeat of one sort of
    // failure, `detail` says what happened this time.
    struct Failure {
        std::string kind;
        std::string detail;
    };
    virtual Failure LastFailure() const { return {"refused", "the settings backend refused it"}; }
    // False when no Commit can ever succeed (a file that could only be opened read-only).
    virtual bool Writable() const { return true; }
};

// The process-wide store. Every call is safe from any thread (one lock); reads never touch disk.
// Until one of the Open verbs runs (and again after Close) the calls work on a fresh, empty
// in-memory store, so tests and tools never need to set anything up.
class Prefs {
  public:
    // Closes the current store, then opens <dataDir>/prefs.sqlite (dataDir is created when
    // missing). A corrupt file is moved aside as prefs.sqlite.corrupt-<timestamp> and the store
    // starts empty. A sound file that cannot be written (read-only file, folder or medium, a full
    // disk) is loaded read-only and never moved: the player's values are there, and every Save
    // fails. When no file can be had at all the store runs from memory and every Save fails.
    // All of these are logged.
    static void OpenFile(const std::string& dataDir);
    // Makes the next OpenFile (and the store it opens) show this fault; None clears it.
    static void InjectFault(PrefsFault fault);
    // Closes the current store, then uses a fresh in-memory store (tests, tools).
    static void OpenMemory();
    // Closes the current store, then uses this backend and loads what it holds.
    static void Open(std::unique_ptr<IPrefsBackend> backend);
    // Saves and closes the current store; later calls work on a fresh in-memory store.
    static void Close();

    // The int under `key`; the default when the key is missing or holds a float or a text
    // (no conversion between types, so GetInt of a float key gives the default).
    static int GetInt(const std::string& key, int defaultValue = 0);
    // The float under `key`; the default when the key is missing or holds an int or a text.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // The text under `key`; the default when the key is missing or holds an int or a float.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Sets `key` to this value (and type) in memory; Save() makes it durable.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // Whether `key` holds a value of any type.
    static bool HasKey(const std::string& key);
    // Removes `key` in memory; Save() makes the removal durable.
    static void DeleteKey(const std::string& key);
    // Removes every key in memory; Save() makes the removal durable.
    static void DeleteAll();
    // Commits every change since the last save in one transaction; once it returns true the
    // values survive a crash or power loss. On failure it keeps the changes pending (the next
    // Save retries them), returns false and logs the first failure of each kind since the open.
    // Without pending changes it returns true at once, unless the store can never write.
    static bool Save();
    // False when the open store cannot write: it was loaded read-only or from no file at all,
    // or the last Save failed.
    static bool CanSave();
    // How many Save calls returned false since the store was opened.
    static int FailedSaves();
};

}  // namespace platform
