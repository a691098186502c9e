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

// Where the values live between runs. Implementations: SQLite file, memory (tests).
class IPrefsBackend {
public:
    enum class Type { Int, Float, String };
    struct Value {
        Type type = Type::Int;
        std::int64_t i = 0;
        double f = 0;
        std::string s;
    };
    virtual ~IPrefsBackend() = default;
    // Every stored value, read once when the store is opened.
    virtual void LoadAll(const std::function<void(const std::string&, const Value&)>& sink) = 0;
    // Replaces the durable content with exactly these values in one transaction.
    // Returns false (after logging) when the write failed; the memory copy stays authoritative.
    virtual bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                        const std::vector<std::string>& deletes, bool deleteAll) = 0;
};

class Prefs {
public:
    // Opens <dataDir>/prefs.sqlite (a broken file is moved aside and the store starts empty).
    static void OpenFile(const std::string& dataDir);
    // Uses a fresh in-memory store (tests, tools).
    static void OpenMemory();
    // Uses this backend (tests that simulate a failing disk).
    static void Open(std::unique_ptr<IPrefsBackend> backend);
    // Saves and closes the current store.
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits every change since the last save; once it returns true the values survive a crash.
    static bool Save();
};

}  // namespace platform
