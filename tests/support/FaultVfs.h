/*
 * Puts a layer between SQLite and its default VFS that forwards calls and fails some of them on
 * request. The constructor makes the layer the default, Open wraps each file with its own method
 * table, and those methods unwrap the file and call the real one. The callbacks are plain function
 * pointers that cannot capture an object, so fault and real VFS live in one static state. That
 * allows one FaultVfs at a time, and connections opened through it must be closed before it goes.
 */
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// SQLite's default file layer, wrapped for a scope so that the operating system seems to refuse
// what a player's device can refuse: a full disk, a read-only file, no permission at all. Works in a
// plain process (no root, no small filesystem needed): every connection opened in the scope goes
// through it, and the fault can be switched while a store is open.
class FaultVfs {
public:
    enum class Fault { None, DiskFull, ReadOnly, NoPermission };

    explicit FaultVfs(Fault fault = Fault::None) {
        real_ = sqlite3_vfs_find(nullptr);
        State().fault = fault;
        State().real = real_;
        // The copy brings along fields that are not replaced below, such as the longest path name.
        vfs_ = *real_;
        // Version 2 ends with xCurrentTimeInt64. The system call hooks of version 3 are not
        // wrapped, so SQLite must not look for them.
        vfs_.iVersion = 2;
        vfs_.zName = "meldheap-fault";
        // SQLite allocates this many bytes per file, which leaves room for the real file's data
        // right behind File.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.xOpen = Open;
        // The real layer is handed its own sqlite3_vfs, not the wrapper, because it may read its
        // pAppData, which is cleared in the copy.
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            return Real()->xDelete(Real(), name, sync);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return Real()->xAccess(Real(), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return Real()->xFullPathname(Real(), name, n, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); };
        vfs_.xDlError = [](sqlite3_vfs*, int n, char* out) { Real()->xDlError(Real(), n, out); };
        vfs_.xDlSym = [](sqlite3_vfs*, void* h, const char* sym) { return Real()->xDlSym(Real(), h, sym); };
        vfs_.xDlClose = [](sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); };
        vfs_.xRandomness = [](sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); };
        vfs_.xSleep = [](sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
            return Real()->xGetLastError(Real(), n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return Real()->xCurrentTimeInt64(Real(), t);
        };
        // The 1 makes it the default, so connections that name no VFS go through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering again with 1 makes the earlier default the default once more, whatever other
        // layers are registered.
        sqlite3_vfs_register(real_, 1);
        State().fault = Fault::None;
    }
    // SQLite holds the address of vfs_, so a copied object would not be the registered one.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // DiskFull is read at each write and so reaches files already open. ReadOnly and NoPermission
    // are read in Open and affect only files opened afterwards.
    void Set(Fault fault) { State().fault = fault; }

private:
    // base must stay first, because SQLite's sqlite3_file pointer is cast to File and back.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        sqlite3_io_methods methods;
    };
    struct Shared {
        Fault fault = Fault::None;
        sqlite3_vfs* real = nullptr;
    };
    static Shared& State() {
        static Shared state;
        return state;
    }
    static sqlite3_vfs* Real() { return State().real; }
    static bool Full() { return State().fault == Fault::DiskFull; }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(out);
        // Leaves base.pMethods null, which tells SQLite there is nothing to close if Open returns
        // early.
        std::memset(f, 0, sizeof(File));
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const Fault fault = State().fault;
        if (fault == Fault::NoPermission) return SQLITE_CANTOPEN;
        // Only the main database is downgraded. Flags of READWRITE | CREATE | MAIN_DB, 0x106,
        // become READONLY | MAIN_DB, 0x101, and the open itself can still succeed.
        if (fault == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
            (flags & SQLITE_OPEN_READWRITE)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        // Without methods the real layer has no file to close, so base.pMethods stays null as
        // well.
        if (f->real->pMethods == nullptr) return rc;
        f->methods = *f->real->pMethods;
        // Version 3 ends with xUnfetch, the last method wrapped here. A lower version is kept, so
        // SQLite does not call methods the real file lacks.
        f->methods.iVersion = std::min(f->methods.iVersion, 3);
        f->methods.xClose = [](sqlite3_file* file) { return R(file)->pMethods->xClose(R(file)); };
        f->methods.xRead = [](sqlite3_file* file, void* p, int n, sqlite3_int64 at) {
            return R(file)->pMethods->xRead(R(file), p, n, at);
        };
        // Reads, truncation and sync still work on a full disk, so SQLite can roll back and stored
        // data stays readable.
        f->methods.xWrite = [](sqlite3_file* file, const void* p, int n, sqlite3_int64 at) {
            return Full() ? SQLITE_FULL : R(file)->pMethods->xWrite(R(file), p, n, at);
        };
        f->methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 n) {
            return R(file)->pMethods->xTruncate(R(file), n);
        };
        f->methods.xSync = [](sqlite3_file* file, int flags) {
            return R(file)->pMethods->xSync(R(file), flags);
        };
        f->methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* n) {
            return R(file)->pMethods->xFileSize(R(file), n);
        };
        f->methods.xLock = [](sqlite3_file* file, int lock) {
            return R(file)->pMethods->xLock(R(file), lock);
        };
        f->methods.xUnlock = [](sqlite3_file* file, int lock) {
            return R(file)->pMethods->xUnlock(R(file), lock);
        };
        f->methods.xCheckReservedLock = [](sqlite3_file* file, int* out) {
            return R(file)->pMethods->xCheckReservedLock(R(file), out);
        };
        f->methods.xFileControl = [](sqlite3_file* file, int op, void* arg) {
            return R(file)->pMethods->xFileControl(R(file), op, arg);
        };
        f->methods.xSectorSize = [](sqlite3_file* file) { return R(file)->pMethods->xSectorSize(R(file)); };
        f->methods.xDeviceCharacteristics = [](sqlite3_file* file) {
            return R(file)->pMethods->xDeviceCharacteristics(R(file));
        };
        // With extend 0 SQLite only asks for a region that already exists, which needs no space
        // and is passed on even when the disk is full.
        f->methods.xShmMap = [](sqlite3_file* file, int page, int size, int extend, void volatile** out) {
            // The journal's index grows by writing too.
            if (Full() && extend) return SQLITE_IOERR_SHMSIZE;
            return R(file)->pMethods->xShmMap(R(file), page, size, extend, out);
        };
        f->methods.xShmLock = [](sqlite3_file* file, int at, int n, int flags) {
            return R(file)->pMethods->xShmLock(R(file), at, n, flags);
        };
        f->methods.xShmBarrier = [](sqlite3_file* file) { R(file)->pMethods->xShmBarrier(R(file)); };
        f->methods.xShmUnmap = [](sqlite3_file* file, int del) {
            return R(file)->pMethods->xShmUnmap(R(file), del);
        };
        f->methods.xFetch = [](sqlite3_file* file, sqlite3_int64 at, int n, void** out) {
            return R(file)->pMethods->xFetch(R(file), at, n, out);
        };
        f->methods.xUnfetch = [](sqlite3_file* file, sqlite3_int64 at, void* p) {
            return R(file)->pMethods->xUnfetch(R(file), at, p);
        };
        // Set even when rc is an error but the real file has methods, because SQLite then calls
        // xClose and the real file gets closed.
        f->base.pMethods = &f->methods;
        return rc;
    }

    sqlite3_vfs* real_;
    // Registered by address, so it has to live as long as connections use it.
    sqlite3_vfs vfs_;
};
