// The settings store over its SQLite file: persistence, files from other programs, broken files,
// crash safety.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

using platform::Prefs;
using namespace prefs_test;

namespace {

// Runs Prefs over a real prefs.sqlite in a temporary folder. Cases prepare the file with the store
// itself, the sqlite3 program or raw bytes, open it through Prefs::OpenFile, and then check the
// getters, the log and the file as a separate connection sees it. A file that is no usable
// settings database has to be renamed to a prefs.sqlite.corrupt- name and reported, after which an
// empty store works in its place; single bad rows are just skipped with a warning. The last cases
// fork a child that dies without Close, to show that saved values survive.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The one error line naming both the broken file and where it went.
void ExpectMovedAsideLog(const LogCapture& log, const std::string& from, const std::string& to) {
    bool found = false;
    for (const auto& e : log.Errors()) found = found || (Contains(e, from) && Contains(e, to));
    EXPECT_TRUE(found) << "no error naming " << from << " and " << to;
}

// After a broken file was moved aside: the store is empty and a Save makes a fresh valid file.
void ExpectFreshStoreWorks(const TempDir& dir) {
    // The cases with a wrong prefs table seed a row named "old", so finding it here would mean the
    // rejected file is still in use.
    EXPECT_FALSE(Prefs::HasKey("old"));
    Prefs::SetInt("new", 11);
    // A failed ASSERT leaves just this helper, not the calling test.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const std::string db = dir.File("prefs.sqlite");
    EXPECT_EQ(IntegrityOf(db), "ok");
    auto rows = ReadDisk(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["new"].text, "11");
    // Reading 11 back needs a new open, as the earlier store still had it in memory. The store
    // stays open on return, so a caller that wants to remove the file must close it first.
    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetInt("new"), 11);
}

}  // namespace

TEST(PrefsFile, CreatesTheFolderAndTheTable) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so OpenFile has to create two levels of folders.
    const std::string data = (dir.Path() / "a" / "b").string();
    LogCapture log;
    Prefs::OpenFile(data);
    EXPECT_TRUE(log.Errors().empty());
    // Nothing was set, so the table checked below must come from opening the store, not from a
    // first save.
    Prefs::Close();
    const std::string db = data + "/prefs.sqlite";
    EXPECT_EQ(IntegrityOf(db), "ok");
    std::string schema;
    sqlite3* conn = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // SQLite keeps the text of the CREATE statement, so the comparison at the end covers spacing
    // and column order as well; changing the store's statement means changing this string.
    ASSERT_EQ(sqlite3_prepare_v2(conn, "SELECT sql FROM sqlite_master WHERE name='prefs'", -1, &s,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Copied into a std::string because the column's memory is gone once the statement is
    // finalized.
    schema = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    // WAL mode is recorded in the database file, so this separate connection sees it after the
    // store has closed.
    ASSERT_EQ(sqlite3_prepare_v2(conn, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(conn);
    EXPECT_EQ(schema,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value)");
}

TEST(PrefsFile, RoundTripAcrossReopen) {
    TempDir dir;
    // The explicit length carries the NUL byte into the string; built from the bare literal it
    // would end after 21 bytes, at that NUL.
    const std::string text("multi\nline \xE2\x9C\x88 and a \0 byte", 26);
    // Includes the smallest denormal and the smallest normal float (1.17549435e-38f), which must
    // pass through SQLite's 8-byte REAL and back unchanged.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            1.17549435e-38f,
                            16777217.0f};
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetString("text", text);
    Prefs::SetString("empty", "");
    for (int n = 0; n < 7; ++n) Prefs::SetFloat("f" + std::to_string(n), floats[n]);
    // SQLite turns a NaN bound as a double into NULL, so this value cannot simply come back as a
    // REAL. It is kept out of the array because only its being NaN is checked, not its bits.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    // The type column and the storage class are checked separately: the first is the store's own
    // label, the second is how SQLite really holds the value.
    auto rows = ReadDisk(dir.File("prefs.sqlite"));
    EXPECT_EQ(rows["max"].type, "int");
    EXPECT_EQ(rows["max"].storage, "integer");
    EXPECT_EQ(rows["f0"].type, "float");
    EXPECT_EQ(rows["f0"].storage, "real");
    EXPECT_EQ(rows["text"].type, "string");
    EXPECT_EQ(rows["text"].storage, "text");

    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetString("text"), text);
    // An empty string is a stored value, not a missing one, so the key exists and the default "d"
    // is not used.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "d"), "");
    for (int n = 0; n < 7; ++n) {
        float got = Prefs::GetFloat("f" + std::to_string(n), 42.0f);
        EXPECT_EQ(std::memcmp(&got, &floats[n], sizeof got), 0) << n;
    }
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetInt("f0", -3), -3);  // wrong type read from a file: the default
}

TEST(PrefsFile, DeleteAndDeleteAllArePersisted) {
    TempDir dir;
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "3");
    ASSERT_TRUE(Prefs::Save());
    // "b" is already in the file, so this Save has to remove a row; forgetting the key in memory
    // would not be enough, and the reopen below would bring it back.
    Prefs::DeleteKey("b");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    Prefs::OpenFile(dir.Str());
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::HasKey("c"));

    // The clear and the new value are saved together, so "a" and "c" must go while "d" stays.
    Prefs::DeleteAll();
    Prefs::SetFloat("d", 4.5f);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    auto rows = ReadDisk(dir.File("prefs.sqlite"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.count("d"), 1u);

    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetFloat("d"), 4.5f);
    Prefs::DeleteAll();
    Prefs::Close();  // Close saves the DeleteAll
    EXPECT_TRUE(ReadDisk(dir.File("prefs.sqlite")).empty());
}

TEST(PrefsFile, CloseSavesPendingChanges) {
    TempDir dir;
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("coins", 120);
    Prefs::Close();
    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetInt("coins"), 120);
}

TEST(PrefsFile, UnsavedWritesAreNotOnDisk) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("saved", 1);
    ASSERT_TRUE(Prefs::Save());
    // One pending change overwrites a committed value and the other adds a key. Until the next
    // Save the other connection must still see one row with the text "1".
    Prefs::SetInt("saved", 2);
    Prefs::SetInt("unsaved", 3);
    auto rows = ReadDisk(db);  // another connection, while the store is open
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["saved"].text, "1");
    ASSERT_TRUE(Prefs::Save());
    rows = ReadDisk(db);
    EXPECT_EQ(rows["saved"].text, "2");
    EXPECT_EQ(rows["unsaved"].text, "3");
}

TEST(PrefsFile, FileWrittenByTheSqliteCliLoads) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    // SqliteCli runs with -bail, so a failing statement gives a non-zero status and stops the test
    // here instead of leaving a half-filled file.
    ASSERT_EQ(SqliteCli(db, std::string(kSchema) +
                                "INSERT INTO prefs VALUES('DronCoins','int',1500);\n"
                                "INSERT INTO prefs VALUES('DronRating','float',4.25);\n"
                                "INSERT INTO prefs VALUES('Name','string','Skyfare');\n"
                                "INSERT INTO prefs VALUES('Negative','int',-7);\n"),
              0);
    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 1500);
    // 4.25 is exact in binary, so the REAL converts to the same float and a plain comparison is
    // enough.
    EXPECT_EQ(Prefs::GetFloat("DronRating"), 4.25f);
    EXPECT_EQ(Prefs::GetString("Name"), "Skyfare");
    EXPECT_EQ(Prefs::GetInt("Negative"), -7);
    EXPECT_TRUE(dir.Names("prefs.sqlite.corrupt").empty());

    // The row made by the other program has to be replaced under the same key, not added beside
    // it.
    Prefs::SetInt("DronCoins", 1600);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(ReadDisk(db)["DronCoins"].text, "1600");
}

TEST(PrefsFile, UnexpectedStorageClassesAreConvertedOrSkipped) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    // The value column has no declared type, so SQLite keeps the storage class as inserted: '5'
    // stays text and 3 stays an integer. The CHECK covers the type name alone, which is why such
    // mismatched rows get into the table.
    ASSERT_EQ(SqliteCli(db, std::string(kSchema) +
                                "INSERT INTO prefs VALUES('intText','int','5');\n"
                                "INSERT INTO prefs VALUES('intSpaced','int',' -8 ');\n"
                                "INSERT INTO prefs VALUES('intReal','int',2.0);\n"
                                "INSERT INTO prefs VALUES('intBad','int','abc');\n"
                                "INSERT INTO prefs VALUES('intFraction','int',2.5);\n"
                                "INSERT INTO prefs VALUES('intHuge','int',5000000000);\n"
                                "INSERT INTO prefs VALUES('intBlob','int',x'0102');\n"
                                "INSERT INTO prefs VALUES('intNull','int',NULL);\n"
                                "INSERT INTO prefs VALUES('floatInt','float',3);\n"
                                "INSERT INTO prefs VALUES('floatText','float','1.5');\n"
                                "INSERT INTO prefs VALUES('floatBad','float','1.5x');\n"
                                "INSERT INTO prefs VALUES('stringInt','string',42);\n"
                                "INSERT INTO prefs VALUES('stringNull','string',NULL);\n"),
              0);
    LogCapture log;
    Prefs::OpenFile(dir.Str());
    // Conversion is accepted where nothing is lost: ' -8 ' gives -8 and 2.0 gives 2. By contrast
    // 2.5 has a fraction, 5000000000 is above the int maximum of 2147483647, and '1.5x' has
    // trailing text, so those rows are skipped.
    EXPECT_EQ(Prefs::GetInt("intText"), 5);
    EXPECT_EQ(Prefs::GetInt("intSpaced"), -8);
    EXPECT_EQ(Prefs::GetInt("intReal"), 2);
    EXPECT_EQ(Prefs::GetFloat("floatInt"), 3.0f);
    EXPECT_EQ(Prefs::GetFloat("floatText"), 1.5f);
    EXPECT_EQ(Prefs::GetString("stringInt"), "42");
    for (const char* skipped :
         {"intBad", "intFraction", "intHuge", "intBlob", "intNull", "floatBad", "stringNull"}) {
        EXPECT_FALSE(Prefs::HasKey(skipped)) << skipped;
        bool logged = false;
        for (const auto& w : log.Warnings()) logged = logged || Contains(w, skipped);
        EXPECT_TRUE(logged) << skipped;
    }
    // Bad rows are warnings, not errors, and do not condemn the file: it stays in place and its
    // good rows load.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(dir.Names("prefs.sqlite.corrupt").empty());
}

TEST(PrefsFile, GarbageFileIsMovedAsideWithItsWal) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    const std::string garbage = "this is not a database, just some bytes " + std::string(4000, 'x');
    WriteBytes(db, garbage);
    // A leftover -wal must not stay behind, because SQLite would look at it as the log of the new
    // prefs.sqlite created under the same name.
    WriteBytes(db + "-wal", "stale wal");
    LogCapture log;
    Prefs::OpenFile(dir.Str());

    auto moved = dir.Names("prefs.sqlite.corrupt-");
    // The -wal goes along under the same name; so does a -shm SQLite may have made beside it.
    ASSERT_GE(moved.size(), 2u);
    // Names() sorts, so the bare database name comes first, then "-shm" if there is one, then
    // "-wal" last.
    ASSERT_EQ(moved.back(), moved[0] + "-wal");
    if (moved.size() == 3) {
        EXPECT_EQ(moved[1], moved[0] + "-shm");
    }
    EXPECT_LE(moved.size(), 3u);
    EXPECT_EQ(ReadBytes(dir.File(moved[0])), garbage);
    EXPECT_EQ(ReadBytes(dir.File(moved.back())), "stale wal");
    ExpectMovedAsideLog(log, db, dir.File(moved[0]));
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, WrongSchemaIsMovedAside) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    // The table has the right name but lacks the key, type and value columns, so the name alone
    // must not be enough to accept a file.
    ASSERT_EQ(SqliteCli(db,
                        "CREATE TABLE prefs(name TEXT, data);\n"
                        "INSERT INTO prefs VALUES('old', 1);\n"),
              0);
    LogCapture log;
    Prefs::OpenFile(dir.Str());
    auto moved = dir.Names("prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    ExpectMovedAsideLog(log, db, dir.File(moved[0]));
    // ReadDisk selects columns this table does not have, so its query fails to prepare and the map
    // comes back empty.
    EXPECT_EQ(ReadDisk(dir.File(moved[0])).size(), 0u);  // left as it was (no prefs(key..) rows)
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, KeyThatIsNotThePrimaryKeyIsAWrongSchema) {
    TempDir dir;
    // The column names all match here; what is missing is PRIMARY KEY, without which one key could
    // have several rows.
    ASSERT_EQ(SqliteCli(dir.File("prefs.sqlite"),
                        "CREATE TABLE prefs(key TEXT, type TEXT, value);\n"
                        "INSERT INTO prefs VALUES('old','int',1);\n"),
              0);
    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(dir.Names("prefs.sqlite.corrupt-").size(), 1u);
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, DatabaseWithoutThePrefsTableIsMovedAside) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    // A sound database with somebody else's table is moved aside, unlike the zero-byte file
    // further down, which holds nothing to preserve and is set up in place.
    ASSERT_EQ(SqliteCli(db, "CREATE TABLE other(x);\nINSERT INTO other VALUES(1);\n"), 0);
    LogCapture log;
    Prefs::OpenFile(dir.Str());
    auto moved = dir.Names("prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    ExpectMovedAsideLog(log, db, dir.File(moved[0]));
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, FileFailingTheIntegrityCheckIsMovedAside) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    // The page size has to be set before the first table is created to take effect. 3000 values of
    // 200 characters make 600000 bytes, about 146 pages of 4096, so the pages damaged below lie
    // well inside the file.
    ASSERT_EQ(SqliteCli(db, std::string("PRAGMA page_size=4096;\n") + kSchema +
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                "WHERE i < 3000) INSERT INTO prefs SELECT 'old' || i, 'string', "
                                "printf('%.200c', 'v') FROM n;\n"),
              0);
    ASSERT_EQ(IntegrityOf(db), "ok");
    std::string bytes = ReadBytes(db);
    ASSERT_GT(bytes.size(), 40u * 4096);
    // Overwrites ten pages, bytes 81920 to 122879. The header and the first page stay intact, so
    // the file still looks like a database and the damage shows only when deeper pages are read.
    for (std::size_t p = 20; p < 30; ++p) bytes.replace(p * 4096, 4096, std::string(4096, '\xA5'));
    WriteBytes(db, bytes);
    // Proves that SQLite itself sees the damage; otherwise the test could pass or fail for another
    // reason.
    ASSERT_NE(IntegrityOf(db), "ok");

    LogCapture log;
    Prefs::OpenFile(dir.Str());
    auto moved = dir.Names("prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(moved[0])), bytes);  // untouched
    ExpectMovedAsideLog(log, db, dir.File(moved[0]));
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, TruncatedDatabaseIsMovedAside) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    ASSERT_EQ(SqliteCli(db, std::string("PRAGMA page_size=4096;\n") + kSchema +
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                "WHERE i < 500) INSERT INTO prefs SELECT 'old' || i, 'int', i "
                                "FROM n;\n"),
              0);
    // 60 bytes is less than SQLite's 100-byte file header. 4196 bytes leave the first page whole
    // and cut the second after 100 bytes.
    for (std::size_t keep : {std::size_t(60), std::size_t(4096 + 100)}) {
        WriteBytes(db, ReadBytes(db).substr(0, keep));
        LogCapture log;
        Prefs::OpenFile(dir.Str());
        auto moved = dir.Names("prefs.sqlite.corrupt-");
        ASSERT_EQ(moved.size(), 1u) << keep;
        ExpectMovedAsideLog(log, db, dir.File(moved[0]));
        ExpectFreshStoreWorks(dir);
        // ExpectFreshStoreWorks leaves the store open, so it is closed before its file is deleted.
        Prefs::Close();
        // Without this the next round would find two moved files and the count of 1 would fail.
        for (const auto& m : moved) fs::remove(dir.File(m));
        fs::remove(db);
        // Builds a new file for the next cut. Six values of 3000 characters add 18000 bytes, so
        // keeping 4196 really does shorten it.
        ASSERT_EQ(SqliteCli(db, std::string(kSchema) +
                                    "INSERT INTO prefs VALUES('old','int',1);\n"
                                    "INSERT INTO prefs SELECT 'pad' || value, 'string', "
                                    "printf('%.3000c', 'p') FROM json_each('[1,2,3,4,5,6]');\n"),
                  0);
    }
}

TEST(PrefsFile, EmptyFileIsSetUpInPlace) {
    TempDir dir;
    WriteBytes(dir.File("prefs.sqlite"), "");  // a zero-byte file is an empty database
    LogCapture log;
    Prefs::OpenFile(dir.Str());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(dir.Names("prefs.sqlite.corrupt").empty());
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, StrayWalWithoutTheDatabaseIsMovedAside) {
    TempDir dir;
    // With no database beside it, this log would be picked up by the prefs.sqlite that the store
    // is about to create.
    WriteBytes(dir.File("prefs.sqlite-wal"), "stale wal");
    Prefs::OpenFile(dir.Str());
    auto moved = dir.Names("prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    // The suffix is kept although no database was moved with it, so the file can still be
    // recognised as a log.
    EXPECT_EQ(moved[0].substr(moved[0].size() - 4), "-wal");
    ExpectFreshStoreWorks(dir);
}

TEST(PrefsFile, WhenTheBrokenFileCannotBeMovedTheStoreRunsFromMemory) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    const std::string garbage(5000, '\x13');
    WriteBytes(db, garbage);
    // The folder is locked, not the file, because a rename needs write access to the folder. The
    // lock is declared after dir and so is destroyed first, which makes the folder writable again
    // before TempDir removes it.
    WriteLock lock(dir.Str());  // renames in the folder fail
    if (!lock.Locked()) GTEST_SKIP() << "the folder cannot be made unwritable (no chattr?)";

    LogCapture log;
    Prefs::OpenFile(dir.Str());
    EXPECT_FALSE(log.Errors().empty());
    bool named = false;
    for (const auto& e : log.Errors()) named = named || Contains(e, db);
    EXPECT_TRUE(named);
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::Save());  // memory only: saying true would be a lie
    EXPECT_FALSE(Prefs::CanSave());
    Prefs::Close();
    EXPECT_EQ(ReadBytes(db), garbage);  // never overwritten
    // No renamed copy, no new database and no SQLite side files: the folder is as it was before
    // the open.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.sqlite"});
}

TEST(PrefsFile, SaveThatCannotCommitFailsAndIsRetried) {
    TempDir dir;
    const std::string db = dir.File("prefs.sqlite");
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());

    // Another program holds the write lock longer than the store waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. In WAL mode readers
    // go on working, but a second writer has to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed Save left the old value in the file. The next Save follows without a new SetInt,
    // so the 2 it writes must have stayed pending.
    EXPECT_EQ(ReadDisk(db)["a"].text, "1");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadDisk(db)["a"].text, "2");
}

namespace {

// Runs `child` in a forked process that ends without any clean-up; its exit status.
template <typename F>
int InChild(F child) {
    pid_t pid = fork();
    if (pid == 0) {
        child();
        // _exit skips destructors and exit handlers, so the child neither closes the store nor
        // runs the test program's own clean-up a second time.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // This is the raw status from waitpid; callers decode it with WIFEXITED, WEXITSTATUS or
    // WIFSIGNALED.
    return status;
}

// The loops below count to 19, the number of names here, so adding or removing one means changing
// those bounds too.
const char* const kDronKeys[] = {
    "DronPassengers", "DronCoins",     "DronRating",    "DronComfort",   "DronCapacity",
    "DronColor",      "DronVelocity",  "GarageColors0", "GarageColors1", "GarageColors2",
    "GarageColors3",  "GarageColors4", "GarageColors5", "SpeedUp",       "CapacityUp",
    "ComfortUp",      "IsMaxSpeed",    "IsMaxComfort",  "IsMaxCapacity"};

}  // namespace

TEST(PrefsFile, SavedValuesSurviveAProcessThatEndsWithoutClose) {
    TempDir dir;
    int status = InChild([&] {
        Prefs::OpenFile(dir.Str());
        for (int n = 0; n < 19; ++n) Prefs::SetInt(kDronKeys[n], 100 + n);
        // Replaces the int 102 that the loop gave this key, which is why the reading loop leaves
        // it out.
        Prefs::SetFloat("DronRating", 4.5f);
        // A gtest failure in the child would not reach the parent's results, so a failed Save is
        // passed on as exit status 3.
        if (!Prefs::Save()) _exit(3);
        Prefs::SetInt("Unsaved", 1);
        // Left pending on purpose: the parent must read the saved 101 for this key, not -1.
        Prefs::SetInt("DronCoins", -1);
        _exit(0);  // no Close, no destructors
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Prefs::OpenFile(dir.Str());
    for (int n = 0; n < 19; ++n) {
        if (std::string(kDronKeys[n]) == "DronRating") continue;
        EXPECT_EQ(Prefs::GetInt(kDronKeys[n]), 100 + n) << kDronKeys[n];
    }
    EXPECT_EQ(Prefs::GetFloat("DronRating"), 4.5f);
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    EXPECT_TRUE(dir.Names("prefs.sqlite.corrupt").empty());
}

TEST(PrefsFile, SavedValuesSurviveAKilledProcess) {
    TempDir dir;
    int status = InChild([&] {
        Prefs::OpenFile(dir.Str());
        Prefs::SetInt("DronCoins", 1);
        Prefs::Save();
        // Gives the values 2 to 49 a commit each, so the file has gone through many small
        // transactions when the process dies.
        for (int n = 2; n < 50; ++n) {
            Prefs::SetInt("DronCoins", n);
            Prefs::Save();
        }
        Prefs::SetInt("DronCoins", 999);  // not saved
        // SIGKILL cannot be caught, so no code of the child runs after it, not even an exit
        // handler.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::OpenFile(dir.Str());
    // Exactly 49: a lower number would mean a lost commit, and 999 would mean that an unsaved
    // write had reached the file.
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 49);
}
