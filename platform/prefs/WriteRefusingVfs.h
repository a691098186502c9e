#pragma once
// An SQLite file layer over the default one that reads as usual and fails every write with
// SQLITE_FULL, so tests and drills see exactly what a full disk does to the settings file.

namespace platform {

// The name to pass to sqlite3_open_v2 (registered on first use, never as the default), or null
// when SQLite would not take it.
const char* WriteRefusingVfsName();

}  // namespace platform
