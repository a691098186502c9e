#pragma once
// Helpers for the settings store tests: a temporary data folder, captured log lines, and a
// second SQLite connection (another program) to look at or write the file.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "tests/support/LogCapture.h"

namespace prefs_test {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "skyfare-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Names in the folder starting with `prefix`.
    std::vector<std::string> Names(const std::string& prefix = "") const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path path_;
};

using LogCapture = skyfare_test::LogCapture;

// Makes a file or folder unwritable for real while it lives: immutable for root (whom chmod does
// not stop), read-only for others. Locked() is false where that cannot be done (no chattr).
class WriteLock {
  public:
    explicit WriteLock(std::string path) : path_(std::move(path)), root_(geteuid() == 0) {
        struct stat st {};
        if (stat(path_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        if (root_)
            locked_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
        else
            locked_ = chmod(path_.c_str(), mode_ & ~0222) == 0;
    }
    ~WriteLock() {
        if (!locked_) return;
        if (root_)
            (void)!std::system(("chattr -i '" + path_ + "'").c_str());
        else
            chmod(path_.c_str(), mode_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool Locked() const { return locked_; }

  private:
    std::string path_;
    bool root_;
    bool locked_ = false;
    mode_t mode_ = 0;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL through the sqlite3 command-line program; its exit status.
inline int SqliteCli(const std::string& db, const std::string& sql) {
    static int n = 0;
    std::string script = db + ".script" + std::to_string(n++) + ".sql";
    WriteBytes(script, sql);
    std::string cmd = "sqlite3 -bail '" + db + "' < '" + script + "'";
    int rc = std::system(cmd.c_str());
    fs::remove(script);
    return rc;
}

const char* const kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value);\n";

// One row as another program sees it: type column, typeof(value), value as text.
struct DiskRow {
    std::string type, storage, text;
};

// Reads the prefs table through a separate read-only connection (sees committed data only).
inline std::map<std::string, DiskRow> ReadDisk(const std::string& db) {
    std::map<std::string, DiskRow> rows;
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(conn);
        return rows;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM prefs",
                           -1, &s, nullptr) == SQLITE_OK) {
        auto text = [&](int c) {
            auto p = sqlite3_column_text(s, c);
            return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
        };
        while (sqlite3_step(s) == SQLITE_ROW) rows[text(0)] = {text(1), text(2), text(3)};
    }
    sqlite3_finalize(s);
    sqlite3_close(conn);
    return rows;
}

// First row of PRAGMA integrity_check through a separate connection ("ok" for a sound file).
inline std::string IntegrityOf(const std::string& db) {
    sqlite3* conn = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        } else {
            result = sqlite3_errmsg(conn);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(conn);
    return result;
}

}  // namespace prefs_test
