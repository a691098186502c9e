#include "platform/prefs/Prefs.h"

#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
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
    std::mutex mutex;
    std::unique_ptr<IPrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;  // keys set or deleted since the last save
    bool deleteAllPending = false;          // DeleteAll since the last save
};

Store& TheStore() {
    static Store store;
    return store;
}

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

bool SaveLocked(Store& s) {
    if (s.dirty.empty() && !s.deleteAllPending) return true;
    std::vector<std::pair<std::string, const Value*>> upserts;
    std::vector<std::string> deletes;
    upserts.reserve(s.dirty.size());
    for (const auto& key : s.dirty) {
        auto it = s.values.find(key);
        if (it != s.values.end())
            upserts.emplace_back(key, &it->second);
        else if (!s.deleteAllPending)
            deletes.push_back(key);
    }
    bool ok = false;
    try {
        ok = s.backend->Commit(upserts, deletes, s.deleteAllPending);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Prefs: the settings backend failed to commit: ") + e.what());
    }
    if (!ok) {
        Debug::LogError("Prefs: Save failed; " + std::to_string(s.dirty.size()) +
                        " changed key(s) stay pending and the next Save retries them");
        return false;
    }
    s.dirty.clear();
    s.deleteAllPending = false;
    return true;
}

// Saves, drops the backend and the values, and leaves a fresh in-memory store in place.
void CloseLocked(Store& s) {
    if (!SaveLocked(s)) Debug::LogError("Prefs: closing with unsaved changes; they are lost");
    s.backend.reset();
    s.values.clear();
    s.dirty.clear();
    s.deleteAllPending = false;
    s.backend = std::make_unique<MemoryPrefsBackend>();
}

void OpenLocked(Store& s, std::unique_ptr<IPrefsBackend> backend) {
    s.backend = std::move(backend);
    try {
        s.backend->LoadAll([&s](const std::string& key, const Value& v) {
            Value value = v;
            if (value.type == Type::Int && (value.i < INT_MIN || value.i > INT_MAX)) {
                Debug::LogWarning("Prefs: skipped \"" + key + "\": stored int " +
                                  std::to_string(value.i) + " does not fit 32 bits");
                return;
            }
            if (value.type == Type::Float) value.f = static_cast<float>(value.f);
            s.values.insert_or_assign(key, std::move(value));
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Prefs: reading the stored settings failed: ") + e.what());
    }
}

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
    CloseLocked(s);
    std::unique_ptr<IPrefsBackend> backend = SqlitePrefsBackend::Open(dataDir);
    if (!backend) {
        Debug::LogError("Prefs: no usable settings file in " + dataDir +
                        "; settings are kept in memory only for this run");
        backend = std::make_unique<MemoryPrefsBackend>();
    }
    OpenLocked(s, std::move(backend));
}

void Prefs::OpenMemory() {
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
    s.dirty.clear();
    s.deleteAllPending = true;
}

bool Prefs::Save() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return SaveLocked(s);
}

}  // namespace platform
