#pragma once
// The settings file: <dataDir>/prefs.sqlite, one SQLite table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)
// in WAL mode with synchronous=FULL, so a commit that returned is on disk.
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefsBackend final : public IPrefsBackend {
    struct Token {};  // only Open constructs (through make_unique, hence a public constructor)

  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens <dataDir>/prefs.sqlite, creating the folder and the file when missing. A file that
    // is not a database, lacks the prefs table (or has another shape), fails the integrity check
    // or cannot be opened in any way is moved aside with its -wal/-shm files as
    // prefs.sqlite.corrupt-<timestamp>[-wal|-shm] (logged with both paths) and a fresh file is
    // created. A sound file that cannot be opened for writing (read-only file, folder or medium,
    // a full disk) is opened read-only instead, and where its -wal/-shm files cannot be made, in
    // SQLite's immutable form; such a backend loads its rows and refuses every Commit. Null
    // (logged) when no usable file can be had, e.g. the broken one cannot be moved, or the file
    // may not be read at all (permissions): the caller then runs from memory and the file is
    // left untouched. `fault` is for tests only.
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::string& dataDir,
                                                    PrefsFault fault = PrefsFault::None);

    // Hands over the rows read at Open. Rows whose value has an unexpected storage class are
    // converted when that is clean (an int row holding the text "5" gives 5; a float row holding
    // an integer gives that number; a string row holding a number gives its text), otherwise
    // they are logged and skipped.
    void LoadAll(const std::function<void(const std::string&, const Value&)>& sink) override;
    // One IMMEDIATE transaction over kept-open statements; ints go in as INTEGER, floats as
    // REAL (NaN, which SQLite cannot hold as REAL, as the text "nan"), texts as TEXT.
    bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                const std::vector<std::string>& deletes, bool deleteAll) override;
    Failure LastFailure() const override { return failure_; }
    // False when the file was opened read-only.
    bool Writable() const override { return !readOnly_; }

    // The file this backend writes.
    const std::string& Path() const { return path_; }

    SqlitePrefsBackend(Token, std::string path);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  private:
    // Broken: the file itself is bad (not a database, corrupt, wrong shape). CannotOpen: it could
    // not be opened or read for another reason. Unavailable: trouble that is not the file's
    // fault (locks, permissions, a read-only medium, a full disk).
    enum class Outcome { Ok, Broken, CannotOpen, Unavailable };
    // How Init opens the file: for writing, read-only, or read-only without any -wal/-shm files
    // (SQLite's immutable form, for folders where those cannot be made).
    enum class Access { ReadWrite, ReadOnly, Immutable };
    struct Status {
        Outcome outcome = Outcome::Ok;
        std::string reason;
    };
    struct Row {
        std::string key;
        Value value;
    };

    // Opens and checks the file and reads its rows; for writing, also switches to WAL and
    // prepares the statements.
    Status Init(Access access, PrefsFault fault);
    // After a read-write open failed with `why`: the file opened read-only (logged), or null.
    static std::unique_ptr<SqlitePrefsBackend> OpenReadOnly(const std::string& path,
                                                            const Status& why, Status& last);
    Status Fail(int rc, const std::string& what);
    Status ReadRows();
    void CloseDb();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::vector<Row> loaded_;
    bool readOnly_ = false;
    Failure failure_;
};

}  // namespace platform
