// The settings store facade over the in-memory backend: types, defaults, deletes, pending changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

using platform::IPrefsBackend;
using platform::MemoryPrefsBackend;
using platform::Prefs;

namespace {

// Runs the static Prefs facade against MemoryPrefsBackend and checks both what the getters return
// and what reached the backend's Disk. Prefs is process-wide, so nearly all cases start by opening
// a store of their own. The Disk is held through a shared_ptr, which lets a test look at committed
// values, make commits fail, or open a second backend over the same data. That pointer has to be
// taken before the backend is moved into Prefs::Open, since the local unique_ptr is null
// afterwards.
std::shared_ptr<MemoryPrefsBackend::Disk> OpenSharedDisk() {
    auto backend = std::make_unique<MemoryPrefsBackend>();
    auto disk = backend->GetDisk();
    Prefs::Open(std::move(backend));
    return disk;
}

// Close saves pending changes first, so a caller need not call Save. The new backend shares just
// the Disk, so later reads show what was committed and loaded again.
void Reopen(const std::shared_ptr<MemoryPrefsBackend::Disk>& disk) {
    Prefs::Close();
    Prefs::Open(std::make_unique<MemoryPrefsBackend>(disk));
}

}  // namespace

TEST(Prefs, WorksBeforeAnyOpen) {
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("a", 3);
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("a"));  // after Close: a fresh in-memory store
    Prefs::SetString("b", "x");
    EXPECT_EQ(Prefs::GetString("b"), "x");
}

TEST(Prefs, TypedValuesAndDefaults) {
    Prefs::OpenMemory();
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");

    Prefs::SetInt("i", -12);
    Prefs::SetFloat("f", 0.1f);
    Prefs::SetString("s", "h\xC3\xA9llo");
    EXPECT_EQ(Prefs::GetInt("i", 5), -12);
    EXPECT_EQ(Prefs::GetFloat("f", 5), 0.1f);
    EXPECT_EQ(Prefs::GetString("s", "d"), "h\xC3\xA9llo");
    EXPECT_TRUE(Prefs::HasKey("i"));
    EXPECT_TRUE(Prefs::HasKey("f"));
    EXPECT_TRUE(Prefs::HasKey("s"));
}

TEST(Prefs, WrongTypeGivesTheDefault) {
    Prefs::OpenMemory();
    Prefs::SetInt("i", 4);
    Prefs::SetFloat("f", 2.0f);  // a whole float still is a float: GetInt gives the default
    // Text that looks like a number is not parsed: GetInt on "5" gives the default -1, not 5.
    Prefs::SetString("s", "5");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
}

TEST(Prefs, SettingAnotherTypeReplacesTheValue) {
    Prefs::OpenMemory();
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "one");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "one");
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
    Prefs::OpenMemory();
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    // Deleting a key that was not set has to be harmless and leave "b" alone.
    Prefs::DeleteKey("never");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST(Prefs, SaveCommitsOnlyTheChanges) {
    auto disk = OpenSharedDisk();
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(disk->values.empty());  // writes go to memory only
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(disk->commitCount, 1);
    EXPECT_EQ(disk->values.size(), 2u);

    EXPECT_TRUE(Prefs::Save());  // nothing pending: no commit
    Prefs::SetInt("a", 1);       // same value: nothing pending
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(disk->commitCount, 1);

    // One changed value and one delete go out in a single commit: the count goes from 1 to 2 and
    // the disk shrinks from two values to one.
    Prefs::SetInt("a", 3);
    Prefs::DeleteKey("b");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(disk->commitCount, 2);
    ASSERT_EQ(disk->values.size(), 1u);
    EXPECT_EQ(disk->values.at("a").i, 3);
}

TEST(Prefs, DeleteAllThenSetIsCommittedTogether) {
    auto disk = OpenSharedDisk();
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    // The order matters: the clear has to reach the disk before "c" does, or the new value would
    // be wiped along with "a" and "b".
    Prefs::DeleteAll();
    Prefs::SetString("c", "x");
    ASSERT_TRUE(Prefs::Save());
    ASSERT_EQ(disk->values.size(), 1u);
    EXPECT_EQ(disk->values.at("c").s, "x");
    Reopen(disk);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetString("c"), "x");
}

TEST(Prefs, FailedSaveKeepsChangesPendingForTheNextSave) {
    auto disk = OpenSharedDisk();
    prefs_test::LogCapture log;
    disk->failCommits = true;
    Prefs::SetInt("a", 1);
    // Set and then deleted before any successful commit, "a" must leave no trace, so the retry
    // below writes one value, not two.
    Prefs::DeleteKey("a");
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(disk->values.empty());
    EXPECT_EQ(Prefs::GetInt("b"), 2);  // memory stays authoritative

    // Nothing is set again before this retry, so "b" can reach the disk only if the failed Save
    // kept it pending.
    disk->failCommits = false;
    EXPECT_TRUE(Prefs::Save());
    ASSERT_EQ(disk->values.size(), 1u);
    EXPECT_EQ(disk->values.at("b").i, 2);
}

TEST(Prefs, CloseSaves) {
    auto disk = OpenSharedDisk();
    Prefs::SetFloat("f", 0.25f);
    Prefs::Close();
    ASSERT_EQ(disk->values.count("f"), 1u);
    Prefs::Open(std::make_unique<MemoryPrefsBackend>(disk));
    EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
}

TEST(Prefs, LoadedValuesOutsideTheirRangeAreSkipped) {
    auto disk = std::make_shared<MemoryPrefsBackend::Disk>();
    IPrefsBackend::Value big;
    big.type = IPrefsBackend::Type::Int;
    // 1LL << 40 is far above the int maximum of 2147483647, while -(1LL << 31) is exactly the int
    // minimum and must still load. Both are put on the Disk directly, bypassing the setters.
    big.i = 1LL << 40;
    disk->values["big"] = big;
    IPrefsBackend::Value ok;
    ok.type = IPrefsBackend::Type::Int;
    ok.i = -(1LL << 31);
    disk->values["ok"] = ok;
    // Capturing starts before Open because loading is what reports the skipped value.
    prefs_test::LogCapture log;
    Prefs::Open(std::make_unique<MemoryPrefsBackend>(disk));
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_EQ(Prefs::GetInt("ok"), std::numeric_limits<int>::min());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(Prefs, FloatsKeepTheirExactBits) {
    auto disk = OpenSharedDisk();
    // Values that a detour through text or a loose comparison could change: negative zero, the
    // smallest denormal (1e-45f), infinity, and 16777217, which as a float is already rounded to
    // 16777216.
    const float values[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            16777217.0f,
                            3.14159274f};
    for (int n = 0; n < 7; ++n) Prefs::SetFloat("f" + std::to_string(n), values[n]);
    Reopen(disk);
    for (int n = 0; n < 7; ++n) {
        float got = Prefs::GetFloat("f" + std::to_string(n), 42.0f);
        // Bytes are compared because -0.0f == 0.0f would hide a lost sign. The default 42.0f is
        // not in the list, so a missing key fails too.
        EXPECT_EQ(std::memcmp(&got, &values[n], sizeof got), 0) << n;
    }
}
