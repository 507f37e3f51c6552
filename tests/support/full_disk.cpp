/*
 * Wraps SQLite's default VFS in one that refuses writes on demand. `open` places the underlying
 * file behind our own and gives SQLite the table `kMethods`, whose functions pass their calls on
 * to the real file. Only `write` and the size hint in `fileControl` look at `filled`, which `fill`
 * and `makeRoom` switch for all files opened through the wrapper at once. Databases opened before
 * the disk was made keep the real VFS and are not affected.
 */
#include "support/full_disk.hpp"

#include <sqlite3.h>

#include <atomic>

#include <stdexcept>

namespace hw {
namespace {

bool living = false;
/// Read by the database's own threads too, and by files that outlive the disk.
std::atomic<bool> filled = false;
sqlite3_vfs* underlying = nullptr;

/// Our file, with the underlying one right behind it in the same allocation.
struct File {
    // Must stay first: SQLite holds a pointer to this member, and `of` casts it back to the whole
    // File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
    return of(file)->real();
}
const sqlite3_io_methods& methods(sqlite3_file* file) {
    return *real(file)->pMethods;
}
bool full() {
    return filled;
}

int close(sqlite3_file* file) {
    return methods(file).xClose(real(file));
}
int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return methods(file).xRead(real(file), buffer, amount, offset);
}
// While full, even a write over existing bytes fails, and nothing of it reaches the real file.
int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (full()) return SQLITE_FULL;
    return methods(file).xWrite(real(file), buffer, amount, offset);
}
// Shrinking takes no room, so it goes through even when the disk is full.
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    return methods(file).xTruncate(real(file), size);
}
int sync(sqlite3_file* file, int flags) {
    return methods(file).xSync(real(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return methods(file).xFileSize(real(file), size);
}
int lock(sqlite3_file* file, int level) {
    return methods(file).xLock(real(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return methods(file).xUnlock(real(file), level);
}
int checkReservedLock(sqlite3_file* file, int* result) {
    return methods(file).xCheckReservedLock(real(file), result);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    // Growing a file ahead of its writes takes room as well.
    if (operation == SQLITE_FCNTL_SIZE_HINT && full()) return SQLITE_FULL;
    return methods(file).xFileControl(real(file), operation, argument);
}
int sectorSize(sqlite3_file* file) {
    return methods(file).xSectorSize(real(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return methods(file).xDeviceCharacteristics(real(file));
}
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return methods(file).xShmMap(real(file), region, size, extend, memory);
}
int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    return methods(file).xShmLock(real(file), offset, count, flags);
}
void shmBarrier(sqlite3_file* file) {
    methods(file).xShmBarrier(real(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return methods(file).xShmUnmap(real(file), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return methods(file).xFetch(real(file), offset, amount, pointer);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return methods(file).xUnfetch(real(file), offset, pointer);
}

// Version 3 tells SQLite that the shared-memory and fetch methods are there, each of which relies
// on the underlying file having its counterpart.
const sqlite3_io_methods kMethods = {
    3,
    close,
    read,
    write,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = of(file);
    // SQLite calls xClose after a failed open too if it finds methods here, so they stay null
    // until the real file has its own.
    ours->base.pMethods = nullptr;
    const int result = underlying->xOpen(underlying, name, ours->real(), flags, outFlags);
    if (ours->real()->pMethods) ours->base.pMethods = &kMethods;
    return result;
}

}  // namespace

// The files opened through it may outlive it (a server that a test keeps), so it is made once and never freed; once
// the disk has gone they simply write.
FullDisk::FullDisk() {
    if (living) throw std::logic_error("Only one full disk may live at a time");
    // Runs for the first disk alone, when the default VFS is still the real one; later disks
    // register the same object again.
    static sqlite3_vfs* const made = [] {
        underlying = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *underlying;
        vfs.zName = "full-disk";
        // SQLite allocates this many bytes for each file, so it must hold both parts: 8 for ours
        // and 120 for the underlying one would make 128.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + underlying->szOsFile;
        vfs.xOpen = open;
        vfs.pNext = nullptr;
        return &vfs;
    }();
    vfs_ = made;
    living = true;
    sqlite3_vfs_register(vfs_, 1);
}

FullDisk::~FullDisk() {
    // Files still open keep our methods, so room has to be made for them before the disk goes.
    filled = false;
    living = false;
    sqlite3_vfs_register(underlying, 1);
}

void FullDisk::fill() {
    filled = true;
}

void FullDisk::makeRoom() {
    filled = false;
}

}  // namespace hw
