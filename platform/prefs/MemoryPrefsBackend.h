#pragma once
// A settings backend that keeps the "durable" values in memory: the default store, and a test
// double whose disk can be shared between backends (a simulated restart) or made to fail.
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/Prefs.h"

namespace platform {

class MemoryPrefsBackend final : public IPrefsBackend {
  public:
    // What a memory backend has committed; several backends may share one (reopen in tests).
    struct Disk {
        std::map<std::string, Value> values;
        bool failCommits = false;  // set: every Commit returns false
        int commitCount = 0;       // successful commits
    };

    // A backend over a fresh, empty disk.
    MemoryPrefsBackend();
    // A backend over this disk (shared with whoever else holds it).
    explicit MemoryPrefsBackend(std::shared_ptr<Disk> disk);

    void LoadAll(const std::function<void(const std::string&, const Value&)>& sink) override;
    bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                const std::vector<std::string>& deletes, bool deleteAll) override;
    Failure LastFailure() const override;

    // The disk this backend writes to.
    const std::shared_ptr<Disk>& GetDisk() const { return disk_; }

  private:
    std::shared_ptr<Disk> disk_;
};

}  // namespace platform
