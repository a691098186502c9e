/*
 * Serves settings from a shared in-memory map, so a second backend given the same disk loads what
 * the first one committed. A null disk is replaced by a fresh one.
 */
#include "platform/prefs/MemoryPrefsBackend.h"

namespace platform {

MemoryPrefsBackend::MemoryPrefsBackend() : disk_(std::make_shared<Disk>()) {}

MemoryPrefsBackend::MemoryPrefsBackend(std::shared_ptr<Disk> disk)
    : disk_(disk ? std::move(disk) : std::make_shared<Disk>()) {}

void MemoryPrefsBackend::LoadAll(
    const std::function<void(const std::string&, const Value&)>& sink) {
    for (const auto& [key, value] : disk_->values) sink(key, value);
}

bool MemoryPrefsBackend::Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                                const std::vector<std::string>& deletes, bool deleteAll) {
    // Refused before anything is touched, so a failed commit leaves the values and the count as
    // they were.
    if (disk_->failCommits) return false;
    // Clearing comes first so that upserts made after a delete-all survive it.
    if (deleteAll) disk_->values.clear();
    for (const auto& key : deletes) disk_->values.erase(key);
    for (const auto& [key, value] : upserts) disk_->values[key] = *value;
    ++disk_->commitCount;
    return true;
}

IPrefsBackend::Failure MemoryPrefsBackend::LastFailure() const {
    return {"simulated", "the memory store refused the commit (simulated failure)"};
}

}  // namespace platform
