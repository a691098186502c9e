/*
 * Answers reads and writes from one in-memory store and sends only the changes to a backend when
 * saved. Opening a backend first saves and closes the previous one, then loads its values; setters
 * and deletes mark keys dirty, and Save turns those marks into one commit. A failed commit keeps
 * the marks, so a later Save tries again. Public calls take the store's mutex, and the helpers
 * ending in Locked expect it to be held already.
 */
#include "platform/prefs/Prefs.h"

#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Debug.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace platform {

namespace {

using Value = IPrefsBackend::Value;
using Type = IPrefsBackend::Type;

// The authoritative copy of the settings plus what changed since the last successful Save.
// Invariant: what the backend holds, with the pending changes applied, equals `values`.
struct Store {
    // Not recursive: a backend that calls back into Prefs from LoadAll or Commit would lock itself
    // out.
    std::mutex mutex;
    std::unique_ptr<IPrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    std::unordered_map<std::string, Value> values;
    // Holds names only. Whether a key is written or deleted is decided at save time by looking it
    // up in the values.
    std::unordered_set<std::string> dirty;  // keys set or deleted since the last save
    bool deleteAllPending = false;          // DeleteAll since the last save
    bool lastSaveFailed = false;
    int failedSaves = 0;                   // Save calls that returned false since the open
    std::set<std::string> loggedFailures;  // kinds of commit failure already logged
    PrefsFault nextFault = PrefsFault::None;
};

// Stands in when no settings file can be had: values live for this run only, and saying so on
// every Save keeps callers from believing their progress was kept.
class NoFileBackend final : public IPrefsBackend {
  public:
    void LoadAll(const std::function<void(const std::string&, const Value&)>&) override {}
    bool Commit(const std::vector<std::pair<std::string, const Value*>>&,
                const std::vector<std::string>&, bool) override {
        return false;
    }
    Failure LastFailure() const override {
        return {"no file", "there is no usable settings file; values are kept for this run only"};
    }
    bool Writable() const override { return false; }
};

// Built on first use with a memory backend, so settings work before anything is opened.
Store& TheStore() {
    static Store store;
    return store;
}

// Floats are compared by their bytes: setting NaN again counts as unchanged, while replacing 0
// with -0 counts as a change. Values of different types are never the same.
bool SameValue(const Value& a, const Value& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case Type::Int:
            return a.i == b.i;
        case Type::Float:
            return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;  // NaN, -0 exact
        case Type::String:
            return a.s == b.s;
    }
    return false;
}

bool HasPending(const Store& s) {
    return !s.dirty.empty() || s.deleteAllPending;
}

// Builds one commit from the dirty keys and clears the pending state only when it succeeds. With
// nothing pending it succeeds without calling the backend, unless the backend is not writable;
// then the commit is still tried, so the caller hears that nothing can be kept.
bool SaveLocked(Store& s) {
    if (!HasPending(s) && s.backend->Writable()) {
        s.lastSaveFailed = false;
        return true;
    }
    std::vector<std::pair<std::string, const Value*>> upserts;
    std::vector<std::string> deletes;
    upserts.reserve(s.dirty.size());
    for (const auto& key : s.dirty) {
        auto it = s.values.find(key);
        // The pointers refer into the values map, which must not change until Commit returns; the
        // held mutex ensures that.
        if (it != s.values.end())
            upserts.emplace_back(key, &it->second);
        else if (!s.deleteAllPending)
            deletes.push_back(key);
    }
    bool ok = false;
    IPrefsBackend::Failure failure;
    // A throwing backend is treated like one that returned false, so the changes stay pending and
    // the exception does not reach the game.
    try {
        ok = s.backend->Commit(upserts, deletes, s.deleteAllPending);
        if (!ok) failure = s.backend->LastFailure();
    } catch (const std::exception& e) {
        failure = {std::string("exception: ") + e.what(),
                   std::string("the settings backend threw: ") + e.what()};
    }
    s.lastSaveFailed = !ok;
    if (!ok) {
        // The game saves after every delivery; one line per kind of trouble is enough.
        if (s.loggedFailures.insert(failure.kind).second) {
            const char* retry =
                s.backend->Writable() ? " and the next Save retries them" : " for this run only";
            Debug::LogError("Prefs: Save failed: " + failure.detail + "; " +
                            std::to_string(s.dirty.size()) + " changed key(s) stay in memory" +
                            retry + " (further failures of this kind are not logged)");
        }
        return false;
    }
    s.dirty.clear();
    s.deleteAllPending = false;
    return true;
}

// Saves, drops the backend and the values, and leaves a fresh in-memory store in place.
void CloseLocked(Store& s) {
    // Must run while the old backend and values still exist. Without pending changes no save is
    // tried, so closing an unwritable backend that has nothing to lose logs no error.
    if (HasPending(s) && !SaveLocked(s))
        Debug::LogError("Prefs: closing with unsaved changes; they are lost");
    s.backend.reset();
    s.values.clear();
    s.dirty.clear();
    s.deleteAllPending = false;
    s.backend = std::make_unique<MemoryPrefsBackend>();
    s.lastSaveFailed = false;
    s.failedSaves = 0;
    // A kind of failure already reported is logged again for the next backend.
    s.loggedFailures.clear();
}

// Expects an emptied store. Loaded values go straight into the map without being marked dirty,
// because the backend already holds them.
void OpenLocked(Store& s, std::unique_ptr<IPrefsBackend> backend) {
    s.backend = std::move(backend);
    try {
        s.backend->LoadAll([&s](const std::string& key, const Value& v) {
            Value value = v;
            // GetInt returns a 32-bit int, so 3000000000 is skipped here and not cut down to
            // another number.
            if (value.type == Type::Int && (value.i < INT_MIN || value.i > INT_MAX)) {
                Debug::LogWarning("Prefs: skipped \"" + key + "\": stored int " +
                                  std::to_string(value.i) + " does not fit 32 bits");
                return;
            }
            // Rounded to float precision so that a later SetFloat with the same number compares
            // equal byte for byte and causes no save.
            if (value.type == Type::Float) value.f = static_cast<float>(value.f);
            s.values.insert_or_assign(key, std::move(value));
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Prefs: reading the stored settings failed: ") + e.what());
    }
}

// Common path of the setters. A key that was just inserted is always marked dirty, even if its
// value equals a default-built one; otherwise a first SetInt of 0 could go unsaved. Changing only
// the type of a key also counts as a change.
void Put(const std::string& key, Value&& value) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto [it, inserted] = s.values.try_emplace(key);
    if (!inserted && SameValue(it->second, value)) return;  // unchanged: nothing to save
    it->second = std::move(value);
    s.dirty.insert(key);
}

}  // namespace

void Prefs::OpenFile(const std::string& dataDir) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Closing comes before opening, so reopening the same file finds the old changes saved and the
    // old backend gone.
    CloseLocked(s);
    const PrefsFault fault = s.nextFault;
    // A fault applies to one OpenFile call, whether or not that call succeeds. The other ways of
    // opening leave it waiting.
    s.nextFault = PrefsFault::None;
    std::unique_ptr<IPrefsBackend> backend = SqlitePrefsBackend::Open(dataDir, fault);
    if (!backend) {
        Debug::LogError("Prefs: no usable settings file in " + dataDir +
                        "; settings are kept in memory only for this run and cannot be saved");
        backend = std::make_unique<NoFileBackend>();
    }
    OpenLocked(s, std::move(backend));
}

void Prefs::InjectFault(PrefsFault fault) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.nextFault = fault;
}

void Prefs::OpenMemory() {
    // Takes no lock itself, because Open does and the mutex cannot be locked twice by one thread.
    Open(std::make_unique<MemoryPrefsBackend>());
}

void Prefs::Open(std::unique_ptr<IPrefsBackend> backend) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
    OpenLocked(s, backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>());
}

void Prefs::Close() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    // A stored value of another type gives the default and is not converted: after SetFloat of 2,
    // GetInt still returns its default.
    if (it == s.values.end() || it->second.type != Type::Int) return defaultValue;
    return static_cast<int>(it->second.i);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || it->second.type != Type::Float) return defaultValue;
    return static_cast<float>(it->second.f);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || it->second.type != Type::String) return defaultValue;
    return it->second.s;
}

void Prefs::SetInt(const std::string& key, int value) {
    Value v;
    v.type = Type::Int;
    v.i = value;
    Put(key, std::move(v));
}

void Prefs::SetFloat(const std::string& key, float value) {
    Value v;
    v.type = Type::Float;
    v.f = value;
    Put(key, std::move(v));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.type = Type::String;
    v.s = value;
    Put(key, std::move(v));
}

bool Prefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A key missing from memory is either not stored or already pending deletion.
    if (s.values.erase(key) > 0) s.dirty.insert(key);
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
    // Earlier marks are moot once everything goes. Keys set from here on are marked anew and
    // written after the wipe in the same commit.
    s.dirty.clear();
    s.deleteAllPending = true;
}

bool Prefs::Save() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const bool ok = SaveLocked(s);
    // Counts explicit Save calls only; a save made while closing is not included.
    if (!ok) ++s.failedSaves;
    return ok;
}

bool Prefs::CanSave() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // After a failed save this stays false until a save succeeds or another backend is opened.
    return s.backend->Writable() && !s.lastSaveFailed;
}

int Prefs::FailedSaves() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.failedSaves;
}

}  // namespace platform
