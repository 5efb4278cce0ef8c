/*
 * Wraps SQLite's default file layer in a pass-through layer, so a test can make writes fail as
 * they would on a full disk. install() looks up the current default VFS and builds a layer whose
 * file record carries the system layer's own file block right behind it. It then registers that
 * layer as the new default. Every call is handed on to the system layer. While setFull(true)
 * holds, writes and size hints return SQLITE_FULL, but reads, syncs, locks and shared memory keep
 * working. Only files opened through the layer after install() see the flag.
 */
#include "fulldisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

// Read on every write and size hint; atomic, so one thread can set it while another writes.
std::atomic<bool> full{false};
// The layer that was the default at install(). It stays null until install succeeds, and once set,
// a second install() returns at once.
sqlite3_vfs *system = nullptr;
sqlite3_vfs layer;

// Our file record, followed in the same block by the system layer's own.
struct File
{
    // Must stay first, so the sqlite3_file pointer SQLite hands in can be cast to File.
    sqlite3_file base;
    // Points just past this record, into the same block SQLite allocated from szOsFile.
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

int fileClose(sqlite3_file *file)
{
    return real(file)->pMethods->xClose(real(file));
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

// When full, the write fails before any byte reaches the real file.
int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (full)
        return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int fileLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int fileCheckReservedLock(sqlite3_file *file, int *out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    // Growing a file ahead of its writes takes space too.
    if (full && op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_FULL;
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int fileShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **out)
{
    return real(file)->pMethods->xShmMap(real(file), page, size, extend, out);
}

int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Version 3 includes the shared-memory and fetch/unfetch slots, and each one forwards to the real
// file.
const sqlite3_io_methods methods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileFileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *ours = reinterpret_cast<File *>(file);
    // ours + 1 is the first byte after File, and szOsFile reserves the system's size there. For
    // example, with a 16-byte File and a 120-byte system record, SQLite allocates 136 bytes.
    ours->real = reinterpret_cast<sqlite3_file *>(ours + 1);
    // Cleared first, so that if the open fails and the system sets no methods, SQLite finds none
    // here and never calls our close on an unopened file.
    ours->base.pMethods = nullptr;
    const int result = system->xOpen(system, name, ours->real, flags, outFlags);
    // The system's layer may leave its methods set on failure: they close it.
    if (ours->real->pMethods)
        ours->base.pMethods = &methods;
    return result;
}

int vfsRemove(sqlite3_vfs *, const char *name, int syncDir)
{
    return system->xDelete(system, name, syncDir);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return system->xAccess(system, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return system->xFullPathname(system, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return system->xDlOpen(system, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *out)
{
    system->xDlError(system, size, out);
}

void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return system->xDlSym(system, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *handle)
{
    system->xDlClose(system, handle);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return system->xRandomness(system, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return system->xSleep(system, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *out)
{
    return system->xCurrentTime(system, out);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *out)
{
    return system->xGetLastError(system, size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return system->xCurrentTimeInt64(system, out);
}

} // namespace

namespace FullDisk {

bool install()
{
    if (system)
        return true;
    sqlite3_initialize();
    sqlite3_vfs *found = sqlite3_vfs_find(nullptr);
    if (!found)
        return false;
    std::memset(&layer, 0, sizeof layer);
    // Version 2 adds only xCurrentTimeInt64. The version 3 system-call slots stay zero from the
    // memset.
    layer.iVersion = 2;
    // The system layer's record must fit behind ours in the same block.
    layer.szOsFile = static_cast<int>(sizeof(File)) + found->szOsFile;
    layer.mxPathname = found->mxPathname;
    layer.zName = "zelvora-full-disk";
    layer.xOpen = vfsOpen;
    layer.xDelete = vfsRemove;
    layer.xAccess = vfsAccess;
    layer.xFullPathname = vfsFullPathname;
    layer.xDlOpen = vfsDlOpen;
    layer.xDlError = vfsDlError;
    layer.xDlSym = vfsDlSym;
    layer.xDlClose = vfsDlClose;
    layer.xRandomness = vfsRandomness;
    layer.xSleep = vfsSleep;
    layer.xCurrentTime = vfsCurrentTime;
    layer.xGetLastError = vfsGetLastError;
    layer.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    system = found;
    // The second argument, 1, makes the layer the default, so connections that name no VFS go
    // through it.
    if (sqlite3_vfs_register(&layer, 1) != SQLITE_OK) {
        // Reset, so a later install() tries again instead of returning true.
        system = nullptr;
        return false;
    }
    return true;
}

void setFull(bool isFullNow)
{
    full = isFullNow;
}

bool isFull()
{
    return full;
}

} // namespace FullDisk
