/*
 * Keeps settings in one SQLite table and falls back step by step when the file cannot be used
 * normally. Open drives everything: Init proves the file and reads its rows into loaded_ before it
 * changes anything, and the Outcome that Fail or Init reports decides between reading without
 * writing, moving the file aside and giving up. LoadAll then hands over the rows read at that
 * time, and Commit writes changes through statements that Init prepared. Connection, statements
 * and loaded_ belong to one object, and CloseDb releases the SQLite handles in its destructor.
 */
#include "platform/prefs/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/prefs/WriteRefusingVfs.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite applies no conversion to it: a bound integer,
// real or text is stored as bound.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value)";
// Here "excluded" is the row that the insert would have added. Updating type along with value lets
// a key change from, say, int to string.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// These names go into the type column and must match both the CHECK in kCreateTable and the
// comparisons in ConvertValue; a row with another name would be skipped on the next load.
const char* TypeName(IPrefsBackend::Type type) {
    switch (type) {
        case IPrefsBackend::Type::Int:
            return "int";
        case IPrefsBackend::Type::Float:
            return "float";
        case IPrefsBackend::Type::String:
            return "string";
    }
    return "string";
}

// Runs `sql`, calling `row` for each result row; the SQLite result code of the failure, or OK.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare leaves stmt null, so there is nothing to finalize on this path.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (row) row(stmt);
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE is the normal end of a statement; folding it into SQLITE_OK lets callers test
    // for one success value.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    // The text must be fetched before its length: the fetch may convert a number to text, and
    // sqlite3_column_bytes then counts the converted form. Using the length keeps embedded zero
    // bytes.
    const unsigned char* text = sqlite3_column_text(stmt, col);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Accepts text only if the number fills all of it after trimming: " +5 " gives 5, while "5 km"
// stops before the end and fails. An out-of-range number fails through ec. The plus sign is
// removed first because from_chars does not accept one.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Converts the value column of one row to the row's declared type; false with `why` when the
// stored value cannot stand for that type.
bool ConvertValue(sqlite3_stmt* stmt, const std::string& type, IPrefsBackend::Value& out,
                  std::string& why) {
    // The storage class is read before any column getter runs, because a getter may convert the
    // value and the type is then undefined.
    const int storage = sqlite3_column_type(stmt, 2);
    if (storage == SQLITE_NULL) {
        why = "the value is NULL";
        return false;
    }
    if (type == "int") {
        out.type = IPrefsBackend::Type::Int;
        if (storage == SQLITE_INTEGER) {
            out.i = sqlite3_column_int64(stmt, 2);
            return true;
        }
        if (storage == SQLITE_FLOAT) {
            double d = sqlite3_column_double(stmt, 2);
            // An int row may hold a real if nothing is lost: 3.0 gives 3, 3.5 is refused. The
            // bound lies just under the int64 limit of about 9.22e18, since casting a larger
            // double would be undefined behaviour.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
                out.i = static_cast<std::int64_t>(d);
                return true;
            }
            why = "the real value " + ColumnText(stmt, 2) + " is not a whole number";
            return false;
        }
        if (storage == SQLITE_BLOB) {
            why = "the value is a blob";
            return false;
        }
        std::string text = ColumnText(stmt, 2);
        if (ParseWhole(text, out.i)) return true;
        why = "the value \"" + text + "\" is not a whole number";
        return false;
    }
    if (type == "float") {
        out.type = IPrefsBackend::Type::Float;
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            out.f = sqlite3_column_double(stmt, 2);
            return true;
        }
        if (storage == SQLITE_BLOB) {
            why = "the value is a blob";
            return false;
        }
        std::string text = ColumnText(stmt, 2);
        // This also reads back the text "nan" that Commit writes for a NaN, because from_chars
        // accepts that word for a double.
        if (ParseWhole(text, out.f)) return true;
        why = "the value \"" + text + "\" is not a number";
        return false;
    }
    if (type == "string") {
        out.type = IPrefsBackend::Type::String;
        out.s = storage == SQLITE_BLOB
                    ? std::string(static_cast<const char*>(sqlite3_column_blob(stmt, 2)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)))
                    : ColumnText(stmt, 2);  // numbers read as SQLite's text of them
        return true;
    }
    why = "the type \"" + type + "\" is not int, float or string";
    return false;
}

// UTC, so names do not depend on the time zone. The result has 16 characters and no colons, which
// fits in buf with its terminator.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Looks at the entry itself and does not follow a link, so a symlink whose target is gone still
// counts as existing. If the status cannot be read, the answer is false.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Makes renames and creations in `dir` survive a power loss.
void SyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: if it cannot be opened, the caller carries on.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves the broken store and its -wal/-shm files to <path>.corrupt-<timestamp>[-wal|-shm]
// (the moved set still opens as one database). False (logged) when a file could not be moved.
bool MoveAside(const std::string& path, const std::string& reason) {
    std::string base = path + ".corrupt-" + Timestamp();
    // All three names must be free, otherwise the rename could overwrite an earlier set moved
    // aside in the same second. The first retry ends in "-2".
    for (int n = 2; Exists(base) || Exists(base + "-wal") || Exists(base + "-shm"); ++n) {
        base = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    // Side files first: a stale -wal left beside a fresh database could be replayed into it.
    std::string movedTo;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = path + suffix;
        const std::string to = base + suffix;
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            Debug::LogError("Prefs: the settings file " + path + " is unusable (" + reason +
                            ") but " + from + " could not be moved to " + to + " (" + ec.message() +
                            "); it is left as it is and settings are kept in memory only");
            return false;
        }
        // Each new name goes in front, so the log lists the database first even though it is moved
        // last: "X-wal", then "X-shm, X-wal", then "X, X-shm, X-wal".
        movedTo = to + (movedTo.empty() ? "" : ", ") + movedTo;
    }
    SyncDir(fs::path(path).parent_path());
    Debug::LogError("Prefs: the settings file " + path + " is unusable (" + reason +
                    "); moved it aside to " + movedTo + " and starting with empty settings");
    return true;
}

// The file as an SQLite URI that opens it read-only without -wal/-shm files.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    // Characters with a meaning in a URI, such as '?', '#' and '%', must be escaped or SQLite
    // would cut or change the path: "my save" becomes "my%20save". The unsigned type matters
    // because isalnum is undefined for negative values.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    // With immutable=1 SQLite assumes the file cannot change, so it takes no locks and ignores any
    // -wal file.
    return uri + "?immutable=1";
}

// A -wal file that is absent or has zero length holds no changes; both give false.
bool HasWalContent(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::string& dataDir,
                                                             PrefsFault fault) {
    // An empty dataDir becomes ".", so that path always has a parent folder for SyncDir to open.
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("Prefs: cannot create the data folder " + dir.string() + ": " +
                        ec.message());
        return nullptr;
    }
    const std::string path = (dir / kFileName).string();
    // Must be noted before Init, which may create the file; afterwards a new file could not be
    // told from an old one.
    bool existed = Exists(path);
    if (!existed && (Exists(path + "-wal") || Exists(path + "-shm"))) {
        // Leftovers of a removed database must not be mixed into the new one.
        if (!MoveAside(path, "its -wal/-shm files are there without the database")) return nullptr;
    }

    auto backend = std::make_unique<SqlitePrefsBackend>(Token{}, path);
    Status status = backend->Init(Access::ReadWrite, fault);
    if (status.outcome == Outcome::Ok) return backend;
    // Closes the failed connection before the same file is opened again or renamed.
    backend.reset();
    if (!existed) {
        Debug::LogError("Prefs: cannot use the settings file " + path + ": " + status.reason);
        return nullptr;
    }
    // A save that cannot be written may still be read: the player keeps the progress.
    if (status.outcome != Outcome::Broken) {
        Status last;
        if (auto readOnly = OpenReadOnly(path, status, last)) return readOnly;
        // Unavailable from the write attempt or from the last read attempt ends here with the file
        // untouched. Only a Broken file, or one that gave CannotOpen without such trouble, goes on
        // to MoveAside.
        if (status.outcome == Outcome::Unavailable || last.outcome == Outcome::Unavailable) {
            Debug::LogError("Prefs: cannot use the settings file " + path + ": " + status.reason +
                            "; nor read-only: " + last.reason);
            return nullptr;
        }
        // The read-only attempt got far enough to find the damage, so its reason is the one to log
        // when the file is moved.
        if (last.outcome == Outcome::Broken) status = last;
    }
    if (!MoveAside(path, status.reason)) return nullptr;

    backend = std::make_unique<SqlitePrefsBackend>(Token{}, path);
    // The path is free now, so Init finds an empty database and creates the table. The same fault
    // is passed on, so a drill still applies to the fresh file.
    status = backend->Init(Access::ReadWrite, fault);
    if (status.outcome == Outcome::Ok) return backend;
    Debug::LogError("Prefs: cannot create a fresh settings file " + path + ": " + status.reason);
    return nullptr;
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::OpenReadOnly(const std::string& path,
                                                                     const Status& why,
                                                                     Status& last) {
    // Plain read-only comes first because it can see changes still in the -wal file; the immutable
    // form shows only what has reached the main file.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        auto backend = std::make_unique<SqlitePrefsBackend>(Token{}, path);
        // The injected fault concerns writing, so reading goes through the normal file layer.
        last = backend->Init(access, PrefsFault::None);
        // Damage would not go away with another way of opening. The caller finds the verdict in
        // last.
        if (last.outcome == Outcome::Broken) return nullptr;
        if (last.outcome != Outcome::Ok) continue;
        const bool immutable = access == Access::Immutable;
        Debug::LogError("Prefs: the settings file " + path + " cannot be written (" + why.reason +
                        "); its values are loaded read-only" +
                        (immutable ? " without its -wal/-shm files" : "") +
                        " and no change can be saved this run");
        if (immutable && HasWalContent(path)) {
            Debug::LogWarning("Prefs: " + path +
                              "-wal holds changes that cannot be read without its -shm file; "
                              "they stay on disk for a run that can write");
        }
        return backend;
    }
    return nullptr;
}

SqlitePrefsBackend::SqlitePrefsBackend(Token, std::string path) : path_(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    CloseDb();
}

void SqlitePrefsBackend::CloseDb() {
    // Statements are finalized before the connection is closed, since SQLite keeps a connection
    // alive while statements remain. Finalizing null does nothing, so this also works after an
    // Init that stopped halfway.
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &deleteAll_, &deleteKey_, &upsert_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePrefsBackend::Status SqlitePrefsBackend::Fail(int rc, const std::string& what) {
    // The message is taken first, because it describes the latest failed call on the connection
    // and a later call could replace it.
    std::string reason = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // The low byte is the primary code: the extended read error 266 becomes 10, SQLITE_IOERR.
    // Without the mask, extended codes would all land in the default case.
    switch (rc & 0xff) {
        // Trouble that is not the file's fault: leave the file alone.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
            return {Outcome::Unavailable, reason};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Outcome::Broken, reason};
        case SQLITE_CANTOPEN: {
            // Not allowed to is not broken: a run as another user may have left the file.
            const int error = db_ ? sqlite3_system_errno(db_) : 0;
            if (error == EACCES || error == EPERM || error == EROFS)
                return {Outcome::Unavailable, reason + " (" + std::strerror(error) + ")"};
            return {Outcome::CannotOpen, reason};
        }
        default:
            return {Outcome::CannotOpen, reason};
    }
}

SqlitePrefsBackend::Status SqlitePrefsBackend::Init(Access access, PrefsFault fault) {
    std::string name = path_;
    // SQLite does no locking of its own for this connection, so calls on one backend must not
    // overlap; the lock in Prefs provides that.
    int flags = SQLITE_OPEN_NOMUTEX;
    const char* vfs = nullptr;
    switch (access) {
        case Access::ReadWrite:
            // On a read-only medium SQLite quietly opens the file read-only; so does the fault.
            flags |= fault == PrefsFault::ReadOnlyOpen ? SQLITE_OPEN_READONLY
                                                       : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            // The assignment inside the condition is intended: it picks the file layer and stops
            // if none is available.
            if (fault == PrefsFault::RefuseWrites && !(vfs = WriteRefusingVfsName()))
                return {Outcome::Unavailable, "the write-refusing file layer is not available"};
            break;
        case Access::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = ImmutableUri(path_);
            break;
    }
    // Follows the requested access, not what SQLite delivered. A write request that came out
    // read-only leaves this false and is caught by the sqlite3_db_readonly check below.
    readOnly_ = access != Access::ReadWrite;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, vfs);
    // SQLite usually supplies a handle even when opening fails. It stays in db_, so Fail can read
    // its message and the destructor closes it.
    if (rc != SQLITE_OK) return Fail(rc, "cannot open it");
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2 seconds for another connection's lock before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // While the file is unproven, closing must not checkpoint anything into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    // A good database gives the single row "ok"; a damaged one gives a row per problem, of which
    // the first is kept. Opening does not read the contents, so a file that is no database shows
    // up here.
    rc = Query(db_, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
    if (check != "ok") return {Outcome::Broken, "integrity check failed: " + check};

    int objects = 0;
    std::string prefsKind;
    rc = Query(db_, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* s) {
        ++objects;
        // Compared without regard to case, as SQLite treats table names. The kind is kept because
        // a view could also be called prefs.
        if (sqlite3_stricmp(ColumnText(s, 1).c_str(), "prefs") == 0) prefsKind = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) return Fail(rc, "cannot read its schema");
    const bool fresh = objects == 0;  // a new (or empty) database: nothing to lose, set it up
    if (!fresh) {
        if (prefsKind.empty()) return {Outcome::Broken, "it has no prefs table"};
        if (prefsKind != "table") return {Outcome::Broken, "its prefs is a " + prefsKind};
        std::string columns, primary;
        int count = 0;
        rc = Query(db_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
            const std::string name = ColumnText(s, 1);
            const char* expected[] = {"key", "type", "value"};
            // A wrong name pushes count far past 3, so the check below must fail, while the loop
            // goes on collecting names for the message. With key, kind, value the count runs 1,
            // 100, 101.
            if (count < 3 && sqlite3_stricmp(name.c_str(), expected[count]) != 0) count = 99;
            ++count;
            columns += (columns.empty() ? "" : ", ") + name;
            // Column 5 is nonzero for each primary key member, so a key over two columns gives
            // "key, type" and is refused.
            if (sqlite3_column_int(s, 5) != 0) primary += (primary.empty() ? "" : ", ") + name;
        });
        if (rc != SQLITE_OK) return Fail(rc, "cannot read the prefs table");
        if (count != 3 || sqlite3_stricmp(primary.c_str(), "key") != 0) {
            return {Outcome::Broken, "its table is prefs(" + columns + ") with primary key (" +
                                         primary +
                                         "), not prefs(key, type, value) with "
                                         "primary key (key)"};
        }
        // Rows are read before the journal mode or anything else is changed, and for read-only
        // access too.
        Status read = ReadRows();
        if (read.outcome != Outcome::Ok) return read;
    }
    if (readOnly_) return {};  // this connection never writes: nothing more to set up
    // SQLite can grant a write request with a read-only connection and report success. Unavailable
    // sends Open on to OpenReadOnly.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {Outcome::Unavailable, "it can only be opened read-only"};
    }

    std::string mode;
    rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(rc, "cannot switch it to WAL");
    if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
        Debug::LogWarning("Prefs: " + path_ + " cannot use a WAL journal (journal mode " + mode +
                          "); saves stay durable with the rollback journal");
    }
    rc = Query(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return Fail(rc, "cannot set synchronous=FULL");
    // The table keeps its CHECK on the type for other programs; this connection only ever binds
    // the three valid names, and SQLite evaluates that IN-list through a temporary b-tree per
    // row, which would cost more than the rest of a save (about 1 ms for the drone's 19 keys).
    rc = Query(db_, "PRAGMA ignore_check_constraints=ON");
    if (rc != SQLITE_OK) return Fail(rc, "cannot set ignore_check_constraints");
    if (fresh) {
        rc = Query(db_, kCreateTable);
        if (rc != SQLITE_OK) return Fail(rc, "cannot create the prefs table");
        // The new file's folder entry must be synced as well, or a power loss could drop the whole
        // file.
        SyncDir(fs::path(path_).parent_path());
    }

    // Prepared last, because the statements on prefs need the table to exist. BEGIN IMMEDIATE
    // takes the write lock at once, so a busy database shows up before any change is made.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&deleteKey_, "DELETE FROM prefs WHERE key = ?1"},
        {&upsert_, kUpsert}};
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, std::string("cannot prepare \"") + sql + "\"");
    }
    // The file is good: a normal close may checkpoint the WAL into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

SqlitePrefsBackend::Status SqlitePrefsBackend::ReadRows() {
    int rc = Query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        // SQLite allows NULL in a TEXT primary key, so such a row can exist.
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
            Debug::LogWarning("Prefs: skipped a row of " + path_ + " whose key is NULL");
            return;
        }
        Row row;
        row.key = ColumnText(s, 0);
        std::string why;
        // One bad row does not stop the others from loading. It also stays in the file until a
        // Commit names its key or deletes everything.
        if (ConvertValue(s, ColumnText(s, 1), row.value, why)) {
            loaded_.push_back(std::move(row));
        } else {
            Debug::LogWarning("Prefs: skipped \"" + row.key + "\" in " + path_ + ": " + why);
        }
    });
    if (rc != SQLITE_OK) {
        // A partial set is dropped, so a failed read never passes for a complete one.
        loaded_.clear();
        return Fail(rc, "cannot read the prefs table");
    }
    return {};
}

void SqlitePrefsBackend::LoadAll(
    const std::function<void(const std::string&, const Value&)>& sink) {
    for (const Row& row : loaded_) sink(row.key, row.value);
    // The rows are released after delivery, so a second call passes nothing to the sink.
    loaded_.clear();
    loaded_.shrink_to_fit();
}

bool SqlitePrefsBackend::Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                                const std::vector<std::string>& deletes, bool deleteAll) {
    // Refused before SQLite is touched; Init prepared no statements for a read-only backend.
    if (readOnly_) {
        failure_ = {"read-only", "the settings file " + path_ +
                                     " could only be opened read-only, so nothing can be saved "
                                     "this run"};
        return false;
    }
    if (!db_) {
        failure_ = {"closed", "cannot save to " + path_ + ": the file is closed"};
        return false;
    }
    // Reset makes the statement usable again and ends its hold on the database. Clearing the
    // bindings drops pointers to the caller's strings, which were bound without a copy. The code
    // from step is returned, since it carries the result.
    auto run = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    };
    auto fail = [&](int rc, const char* step) {
        // Copied before the rollback, which would replace the message.
        std::string message = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. It is on if BEGIN failed or SQLite already
        // rolled back by itself, and a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        // The kind uses only the primary code, so variants of one failure share it; the detail
        // names the extended code.
        failure_ = {sqlite3_errstr(rc & 0xff), "could not save to " + path_ + " (" + step + ", " +
                                                   sqlite3_errstr(rc) + "): " + message};
        return false;
    };

    int rc = run(begin_);
    if (rc != SQLITE_DONE) return fail(rc, "begin");
    // Deletions run before the upserts, so a key that was removed and then set again ends up with
    // its new value.
    if (deleteAll && (rc = run(deleteAll_)) != SQLITE_DONE) return fail(rc, "delete all");
    for (const auto& key : deletes) {
        sqlite3_bind_text(deleteKey_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if ((rc = run(deleteKey_)) != SQLITE_DONE) return fail(rc, "delete");
    }
    for (const auto& [key, value] : upserts) {
        // SQLITE_STATIC means SQLite keeps the pointer without copying, so keys and values must
        // stay alive and unchanged until run returns. Each value pointer must be non-null.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, TypeName(value->type), -1, SQLITE_STATIC);
        switch (value->type) {
            case Type::Int:
                sqlite3_bind_int64(upsert_, 3, value->i);
                break;
            case Type::Float:
                // Bound as a double, NaN would be stored as NULL, and ConvertValue would skip the
                // row at the next load. Infinities are stored as REAL.
                if (std::isnan(value->f))
                    sqlite3_bind_text(upsert_, 3, "nan", 3, SQLITE_STATIC);
                else
                    sqlite3_bind_double(upsert_, 3, value->f);
                break;
            case Type::String:
                sqlite3_bind_text(upsert_, 3, value->s.data(), static_cast<int>(value->s.size()),
                                  SQLITE_STATIC);
                break;
        }
        if ((rc = run(upsert_)) != SQLITE_DONE) return fail(rc, "write");
    }
    // A commit can fail with the transaction still open, for example when the database is busy;
    // fail then rolls it back so that the next Commit can begin anew.
    if ((rc = run(commit_)) != SQLITE_DONE) return fail(rc, "commit");
    return true;
}

}  // namespace platform
