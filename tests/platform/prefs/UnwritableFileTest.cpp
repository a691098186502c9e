// A sound settings file that cannot be written still gives the player's progress; every save then
// fails, is counted and leaves the file exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

using platform::MemoryPrefsBackend;
using platform::Prefs;
using platform::PrefsFault;
using namespace prefs_test;

namespace {

// A folder holding a saved, cleanly closed settings file, and what it looked like then.
struct SavedFile {
    TempDir dir;
    std::string db = dir.File("prefs.sqlite");
    std::string bytes;
    SavedFile() {
        Prefs::OpenFile(dir.Str());
        Prefs::SetInt("DronCoins", 1234);
        Prefs::SetFloat("DronRating", 3.5f);
        Prefs::SetString("name", "pilot");
        EXPECT_TRUE(Prefs::Save());
        Prefs::Close();
        bytes = ReadBytes(db);
    }
    // The file is the one saved, nothing was moved aside, and it opens as before.
    void ExpectUntouched() {
        Prefs::Close();
        EXPECT_EQ(ReadBytes(db), bytes);
        EXPECT_TRUE(dir.Names("prefs.sqlite.corrupt").empty());
    }
};

void ExpectSavedValues() {
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 1234);
    EXPECT_EQ(Prefs::GetFloat("DronRating"), 3.5f);
    EXPECT_EQ(Prefs::GetString("name"), "pilot");
}

// Error lines that report a failed Save.
std::size_t SaveFailureLines(const LogCapture& log) {
    std::size_t n = 0;
    for (const auto& e : log.Errors()) n += e.find("Save failed") != std::string::npos;
    return n;
}

// Changes, saves three times: each Save fails and counts, memory keeps the change, one log line.
void ExpectSavesFailCleanly(const LogCapture& log) {
    Prefs::SetInt("DronCoins", 99);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(Prefs::Save()) << n;
        EXPECT_EQ(Prefs::FailedSaves(), n);
    }
    EXPECT_FALSE(Prefs::CanSave());
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 99);
    EXPECT_EQ(SaveFailureLines(log), 1u);
}

}  // namespace

TEST(PrefsUnwritableFile, SavedValuesLoadThroughEachInjectedFault) {
    for (PrefsFault fault : {PrefsFault::ReadOnlyOpen, PrefsFault::RefuseWrites}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SavedFile saved;
        Prefs::InjectFault(fault);
        LogCapture log;
        Prefs::OpenFile(saved.dir.Str());
        ExpectSavedValues();
        // A read-only open knows at once; a full disk shows on the first commit.
        EXPECT_EQ(Prefs::CanSave(), fault == PrefsFault::RefuseWrites);
        ExpectSavesFailCleanly(log);
        saved.ExpectUntouched();

        // The fault was for that open only: the next run saves again.
        Prefs::OpenFile(saved.dir.Str());
        ExpectSavedValues();
        EXPECT_TRUE(Prefs::CanSave());
        EXPECT_EQ(Prefs::FailedSaves(), 0);
        Prefs::SetInt("DronCoins", 5);
        EXPECT_TRUE(Prefs::Save());
        Prefs::Close();
        EXPECT_EQ(ReadDisk(saved.db)["DronCoins"].text, "5");
    }
}

TEST(PrefsUnwritableFile, ReadOnlyStoreFailsEvenWithNothingToSave) {
    SavedFile saved;
    Prefs::InjectFault(PrefsFault::ReadOnlyOpen);
    Prefs::OpenFile(saved.dir.Str());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::FailedSaves(), 1);
    saved.ExpectUntouched();
}

// The real thing, where it can be had: an unwritable file loads read-only; an unwritable folder,
// where SQLite cannot make the -shm file a WAL reader needs, loads in the immutable form.
TEST(PrefsUnwritableFile, SavedValuesLoadFromAnUnwritableFileOrFolder) {
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        SavedFile saved;
        const std::vector<std::string> names = saved.dir.Names();
        {
            WriteLock lock(folder ? saved.dir.Str() : saved.db);
            if (!lock.Locked()) GTEST_SKIP() << "cannot make files unwritable here (no chattr?)";
            LogCapture log;
            Prefs::OpenFile(saved.dir.Str());
            ExpectSavedValues();
            EXPECT_FALSE(Prefs::CanSave());
            ExpectSavesFailCleanly(log);
            saved.ExpectUntouched();
            if (folder) {
                EXPECT_EQ(saved.dir.Names(), names);
            }
        }
        Prefs::OpenFile(saved.dir.Str());
        ExpectSavedValues();
        EXPECT_TRUE(Prefs::CanSave());
        Prefs::Close();
    }
}

// A save the program may not even read (left behind by a run as another user) is not known to
// be broken: it stays where it is and the run keeps its values in memory.
TEST(PrefsUnwritableFile, SaveThatCannotBeReadForPermissionsIsLeftInPlace) {
    SavedFile saved;
    // Root reads everything: the open runs in a child that drops to an unprivileged user.
    const bool root = geteuid() == 0;
    chmod(saved.db.c_str(), 0);
    chmod(saved.dir.Str().c_str(), 0777);  // the folder itself would allow the move
    pid_t pid = fork();
    if (pid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Prefs::OpenFile(saved.dir.Str());
        const bool kept = !Prefs::CanSave() && !Prefs::HasKey("DronCoins");
        Prefs::Close();
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(saved.db.c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(saved.dir.Names(), std::vector<std::string>{"prefs.sqlite"});
    saved.ExpectUntouched();
    Prefs::OpenFile(saved.dir.Str());
    ExpectSavedValues();
}

TEST(PrefsUnwritableFile, EveryFailedSaveIsCountedUntilTheStoreIsReopened) {
    auto backend = std::make_unique<MemoryPrefsBackend>();
    auto disk = backend->GetDisk();
    Prefs::Open(std::move(backend));
    LogCapture log;
    disk->failCommits = true;
    ExpectSavesFailCleanly(log);

    disk->failCommits = false;
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::CanSave());
    EXPECT_EQ(Prefs::FailedSaves(), 3);
    EXPECT_EQ(disk->values.at("DronCoins").i, 99);

    Prefs::Open(std::make_unique<MemoryPrefsBackend>(disk));
    EXPECT_EQ(Prefs::FailedSaves(), 0);
}
