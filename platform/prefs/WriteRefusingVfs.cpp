/*
 * Registers an SQLite VFS that wraps the default one. SQLite calls Open through the registered
 * table. Open lets the default layer open the real file behind our handle, and gives our handle
 * kMethods whenever that layer set methods of its own. From then on each file call reaches a
 * wrapper here, which swaps in the real handle and forwards; Write alone forwards nothing. The
 * calls on the VFS itself go the same way through pAppData, which holds the default layer and must
 * be set before registration.
 */
#include "platform/prefs/WriteRefusingVfs.h"

#include <sqlite3.h>

namespace platform {

namespace {

// Our handle, followed in the same allocation by the default layer's handle.
struct RefusingFile {
    // Must stay the first member: SQLite knows only sqlite3_file pointers, and the casts between
    // those and RefusingFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<RefusingFile*>(f)->real;
}

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// Frees nothing, because SQLite owns the one block that holds both handles.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
// Nothing is passed down, so the file keeps its old bytes. Open gives the same method table to
// database, journal and WAL files alike, so a write to one of those fails in the same way.
int Write(sqlite3_file*, const void*, int, sqlite3_int64) {
    return SQLITE_FULL;
}
// Shrinking a file needs no free space, so a full disk allows it.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The WAL index is shared memory the other connections read; it is not the disk that is full.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    // kMethods claims version 3 whatever the default layer offers, so SQLite may call this even
    // when the layer below lacks it. Each wrapper of a later method therefore checks the version
    // first, since a table of version 1 ends before these fields, and then the pointer.
    if (m->iVersion < 2 || !m->xShmMap) return SQLITE_IOERR;
    return m->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion < 2 || !m->xShmLock) return SQLITE_IOERR;
    return m->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier) m->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    // Without shared memory below, ShmMap has failed and there is nothing to release, so this
    // succeeds.
    if (m->iVersion < 2 || !m->xShmUnmap) return SQLITE_OK;
    return m->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion < 3 || !m->xFetch) {
        *out = nullptr;  // no mapping: SQLite falls back to xRead
        return SQLITE_OK;
    }
    return m->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    // A layer that cannot map pages gave out none in Fetch, so there is nothing to give back.
    if (m->iVersion < 3 || !m->xUnfetch) return SQLITE_OK;
    return m->xUnfetch(Real(f), offset, p);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<RefusingFile*>(file);
    // The real handle starts right behind ours, in the extra room that Register asks for through
    // szOsFile.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // The default layer gets its own VFS and handle, never ours, because it finds its private data
    // through them.
    int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, f->real, flags, outFlags);
    // SQLite closes what has methods, even after a failed open; mirror the layer below.
    f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    RealVfs(vfs)->xDlError(RealVfs(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    RealVfs(vfs)->xDlClose(RealVfs(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    return RealVfs(vfs)->xSleep(RealVfs(vfs), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    // This entry may be null in the layer below; 0 then means there is no error code to report.
    return RealVfs(vfs)->xGetLastError ? RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* real = RealVfs(vfs);
    if (real->iVersion >= 2 && real->xCurrentTimeInt64) return real->xCurrentTimeInt64(real, out);
    // An older layer knows only the time in days as a double. A day has 86,400,000 milliseconds,
    // so 2.5 days become 216,000,000.
    double days = 0;
    int rc = real->xCurrentTime(real, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

sqlite3_vfs* Register() {
    // Static because SQLite keeps the pointer itself in its list of layers; being static also
    // leaves the fields not set below at zero.
    static sqlite3_vfs vfs;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) return nullptr;
    // Version 2 is what tells SQLite that xCurrentTimeInt64 is present. The system call entries
    // belong to version 3 and stay unset.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file. If our part takes 16 bytes and the default
    // layer's 120, it must allocate 136, or the real handle would run past the end.
    vfs.szOsFile = static_cast<int>(sizeof(RefusingFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "skyfare-refuse-writes";
    vfs.pAppData = real;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the current default layer in place, so only connections that ask for this one by
    // name are refused writes.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) return nullptr;
    return &vfs;
}

}  // namespace

const char* WriteRefusingVfsName() {
    // Register runs once, on the first call, and its result is kept: after a failure later calls
    // return null without trying again.
    static sqlite3_vfs* vfs = Register();
    return vfs ? vfs->zName : nullptr;
}

}  // namespace platform
