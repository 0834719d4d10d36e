/*
 * Registers itself as SQLite's default VFS, forwards the work to the real VFS, and keeps two
 * things for each modelled file: an image of its durable bytes and an ordered list of unsynced
 * changes. Opening a file creates or finds its entry in files_, writes and truncations append to
 * the list, and a sync folds the list into the image. ArmCut picks a future change count; the
 * change that reaches it turns off_ on, and later changes are refused. Restore then draws a
 * surviving image for each file from the seeded generator, writes it over the real file and turns
 * the power on again.
 */
#include "PowerCutDisk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StoreTempDir.h"

namespace pa::test {

namespace {

// A null path counts as absent, which matters because Open passes on the null name SQLite gives to
// some temporary files.
bool Exists(const char* path) {
    struct stat s {};
    return path && stat(path, &s) == 0;
}

// O_TRUNC throws away what the cache held, so the file ends up exactly as long as the bytes given.
// The loop carries on after a short write, and the descriptor is closed before the length check so
// that the throw does not leak it.
void WriteWhole(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot rewrite " + path + " after the power cut");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done != bytes.size()) throw std::runtime_error("cannot rewrite " + path + " after the power cut");
}

// Grows the image when the write ends past it and leaves it no shorter otherwise. A gap reads as
// zeros, as in a real file: 100 bytes put at 1000 into a 512-byte image give 1100 bytes, with 512
// to 999 zero.
void Put(std::string& image, std::int64_t offset, const char* bytes, size_t length) {
    const size_t at = static_cast<size_t>(offset);
    if (image.size() < at + length) image.resize(at + length, '\0');
    std::memcpy(image.data() + at, bytes, length);
}

}  // namespace

// What SQLite sees: a VFS whose files wrap the real VFS's, and the calls that route each file
// operation either straight through or through the disk's bookkeeping.
struct PowerCutDisk::Glue {
    struct File {
        sqlite3_file base;  // first, as SQLite expects
        PowerCutDisk* disk;
        Tracked* tracked;  // null for files the disk does not model (temporary files)
    };
    // The real VFS's file object follows ours, suitably aligned.
    static constexpr int RealOffset = (sizeof(File) + 15) & ~15;
    // Both objects live in the one block SQLite allocates per file. With 8-byte pointers File
    // takes 24 bytes, so the real object starts at (24 + 15) & ~15 = 32.
    static sqlite3_file* Real(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + RealOffset);
    }
    static File& Our(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static PowerCutDisk& DiskOf(sqlite3_vfs* vfs) { return *static_cast<PowerCutDisk*>(vfs->pAppData); }
    static sqlite3_vfs* RealOf(sqlite3_vfs* vfs) { return DiskOf(vfs).real_; }

    // Only the real file is closed. The entry in files_ keeps its pending changes, because closing
    // is not syncing and Restore must still decide their fate.
    static int Close(sqlite3_file* f) {
        sqlite3_file* real = Real(f);
        return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    // A write or truncation: refused once the power is off, in flight and lost with the power
    // when the cut strikes it, otherwise passed through and remembered as unsynced.
    template <typename PassThrough>
    static int PassChange(sqlite3_file* f, PowerCutDisk::Change change, int failure, PassThrough pass) {
        File& file = Our(f);
        if (file.disk->off_) return failure;
        if (!file.tracked) return pass();
        // Recorded before the cut is checked, so that the change in flight is itself among those
        // Survivor may keep, drop or tear. The real file does not receive it, which is fine
        // because Restore rewrites that file from the model.
        file.tracked->pending.push_back(std::move(change));
        if (file.disk->CutsWith(*file.tracked)) return failure;
        const int rc = pass();
        // The real file refused the change, so the model must forget it too. The last entry is the
        // one pushed above; the change counters keep their new values.
        if (rc != SQLITE_OK) file.tracked->pending.pop_back();
        return rc;
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // The fields are truncation, offset, bytes, size. The bytes are copied because the change
        // outlives this call, while the buffer is SQLite's.
        return PassChange(f, {false, offset, std::string(static_cast<const char*>(data), amount), 0},
                          SQLITE_IOERR_WRITE,
                          [&] { return Real(f)->pMethods->xWrite(Real(f), data, amount, offset); });
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return PassChange(f, {true, 0, {}, size}, SQLITE_IOERR_TRUNCATE,
                          [&] { return Real(f)->pMethods->xTruncate(Real(f), size); });
    }
    // The real files are only the disk's cache, so they are not synced themselves: that would
    // tie the test to the speed of the machine's disk and prove nothing the model does not.
    static int Sync(sqlite3_file* f, int flags) {
        File& file = Our(f);
        PowerCutDisk& disk = *file.disk;
        if (disk.off_) return SQLITE_IOERR_FSYNC;
        if (!file.tracked) return Real(f)->pMethods->xSync(Real(f), flags);
        // A sync counts as a change as well. When the cut strikes here nothing is folded in, so
        // all the file's pending changes are still left to chance.
        if (disk.CutsWith(*file.tracked)) return SQLITE_IOERR_FSYNC;
        if (disk.flushesWork_) {
            // Oldest first, because a later write may overlap an earlier one and must win. With
            // flushesWork_ false this step is skipped but success is still returned, so the list
            // goes on growing until Restore, or until the file is deleted or found missing.
            for (const Change& c : file.tracked->pending) Apply(file.tracked->durable, c);
            file.tracked->pending.clear();
        }
        return SQLITE_OK;
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    // Locks, like reads and the other plain forwards, neither look at off_ nor count as changes.
    // Connections can therefore still unlock and close after the cut.
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    // SQLite is told the real VFS's sector size. The disk's own 512-byte constant only decides
    // where Survivor may tear a write.
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
    }

    // The entries are positional. Version 3 announces the shared-memory calls (version 2) and
    // Fetch and Unfetch (version 3), so the real file's methods must offer them too: the forwards
    // do not check.
    static constexpr sqlite3_io_methods Methods = {
        3,         Close,     Read,     Write,    Truncate,   Sync,       FileSize,
        Lock,      Unlock,    CheckReservedLock,  FileControl, SectorSize, DeviceCharacteristics,
        ShmMap,    ShmLock,   ShmBarrier,         ShmUnmap,   Fetch,      Unfetch,
    };

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        PowerCutDisk& disk = DiskOf(vfs);
        File& file = Our(f);
        // Stays null until the real open has succeeded. SQLite calls xClose after a failed open if
        // it finds methods here.
        file.base.pMethods = nullptr;
        file.disk = &disk;
        file.tracked = nullptr;
        const bool modelled =
            name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL));
        // Must be asked before the real xOpen, which may create the file. Asked afterwards, a new
        // file would look old and Track would keep stale bytes for its path.
        const bool existed = Exists(name);
        sqlite3_file* real = Real(f);
        std::memset(real, 0, static_cast<size_t>(disk.real_->szOsFile));
        const int rc = disk.real_->xOpen(disk.real_, name, real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;  // SQLite calls no method of a file that did not open
        // The pointer stays valid for the disk's lifetime: std::map does not move its nodes, and
        // entries are emptied but not erased.
        if (modelled) file.tracked = &disk.Track(name, (flags & SQLITE_OPEN_MAIN_DB) != 0, existed);
        file.base.pMethods = &Methods;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        PowerCutDisk& disk = DiskOf(vfs);
        if (disk.off_) return SQLITE_IOERR_DELETE;
        auto tracked = disk.files_.find(name);
        // Only the deletion of a tracked path counts as a change. If the cut strikes, the real
        // file stays and its pending changes are kept for Restore.
        if (tracked != disk.files_.end() && disk.CutsWith(tracked->second)) return SQLITE_IOERR_DELETE;
        const int rc = disk.real_->xDelete(disk.real_, name, syncDir);
        // Emptied in place, not erased, since an open File may still point at the entry. With no
        // bytes, no changes and no file, Restore will pass over it.
        if (rc == SQLITE_OK && tracked != disk.files_.end()) tracked->second = {tracked->second.databaseFile, {}, {}};
        return rc;
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, out);
    }
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out);
    }
    static void* DlOpen(sqlite3_vfs* vfs, const char* name) { return RealOf(vfs)->xDlOpen(RealOf(vfs), name); }
    static void DlError(sqlite3_vfs* vfs, int size, char* out) { RealOf(vfs)->xDlError(RealOf(vfs), size, out); }
    static void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
        return RealOf(vfs)->xDlSym(RealOf(vfs), handle, symbol);
    }
    static void DlClose(sqlite3_vfs* vfs, void* handle) { RealOf(vfs)->xDlClose(RealOf(vfs), handle); }
    static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
        return RealOf(vfs)->xRandomness(RealOf(vfs), size, out);
    }
    static int Sleep(sqlite3_vfs* vfs, int micros) { return RealOf(vfs)->xSleep(RealOf(vfs), micros); }
    static int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealOf(vfs)->xCurrentTime(RealOf(vfs), out); }
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
        return RealOf(vfs)->xGetLastError(RealOf(vfs), size, out);
    }
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
        return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), out);
    }
};

PowerCutDisk::PowerCutDisk(std::uint32_t seed, bool flushesWork)
    : real_(sqlite3_vfs_find(nullptr)), vfs_(std::make_unique<sqlite3_vfs>()), random_(seed),
      flushesWork_(flushesWork) {
    // Version 2 is the first with xCurrentTimeInt64, which Glue forwards without checking.
    if (!real_ || real_->iVersion < 2) throw std::runtime_error("no usable default SQLite VFS");
    sqlite3_vfs& v = *vfs_;
    v.iVersion = 2;
    // SQLite allocates this many bytes per open file, so it has to cover our part, the padding and
    // the real VFS's object.
    v.szOsFile = Glue::RealOffset + real_->szOsFile;
    v.mxPathname = real_->mxPathname;
    v.zName = "pa-power-cut";
    // DiskOf gets back to the disk through this pointer, so the object must stay at its address
    // while registered.
    v.pAppData = this;
    v.xOpen = Glue::Open;
    v.xDelete = Glue::Delete;
    v.xAccess = Glue::Access;
    v.xFullPathname = Glue::FullPathname;
    v.xDlOpen = Glue::DlOpen;
    v.xDlError = Glue::DlError;
    v.xDlSym = Glue::DlSym;
    v.xDlClose = Glue::DlClose;
    v.xRandomness = Glue::Randomness;
    v.xSleep = Glue::Sleep;
    v.xCurrentTime = Glue::CurrentTime;
    v.xGetLastError = Glue::GetLastError;
    v.xCurrentTimeInt64 = Glue::CurrentTimeInt64;
    // The 1 makes it the default, so code that opens a database without naming a VFS lands here.
    // SQLite keeps the pointer it is given, so vfs_ has to live until it is unregistered.
    if (sqlite3_vfs_register(vfs_.get(), 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the power cut VFS");
}

// After the default is unregistered SQLite picks another one by itself, so the earlier default is
// put back explicitly. Connections opened through this disk must be closed by then.
PowerCutDisk::~PowerCutDisk() {
    sqlite3_vfs_unregister(vfs_.get());
    sqlite3_vfs_register(real_, 1);
}

void PowerCutDisk::Apply(std::string& image, const Change& change) {
    if (change.truncation)
        image.resize(static_cast<size_t>(change.size), '\0');
    else
        Put(image, change.offset, change.bytes.data(), change.bytes.size());
}

PowerCutDisk::Tracked& PowerCutDisk::Track(const std::string& path, bool databaseFile, bool existed) {
    // If the path is known and the file still exists, the entry keeps its durable bytes and
    // pending changes. Closing and reopening a file thus does not make unsynced writes durable.
    auto [it, added] = files_.try_emplace(path);
    Tracked& t = it->second;
    t.databaseFile = databaseFile;
    // A file that was not there has nothing on the disk, whatever was known of the path before
    // (a damaged store set aside is renamed outside SQLite). One seen for the first time holds
    // what the disk holds: it was written before the disk was watched, or rewritten by Restore.
    if (!existed) {
        t.durable.clear();
        t.pending.clear();
    } else if (added) {
        t.durable = ReadBytes(path);
    }
    return t;
}

void PowerCutDisk::ArmCut(std::uint64_t n, bool databaseFileOnly) {
    cutCountsDatabaseOnly_ = databaseFileOnly;
    // The target is an absolute count: with 40 changes seen and n = 3 it is 43, the third change
    // from now. An n of 0 is raised to 1, since a target equal to the present count would already
    // have been passed.
    cutAt_ = (databaseFileOnly ? databaseChanges_ : changes_) + std::max<std::uint64_t>(n, 1);
}

// Both counters advance even when no cut is armed, because ArmCut measures from them. Callers
// check off_ first, so refused changes are not counted.
bool PowerCutDisk::CutsWith(const Tracked& tracked) {
    ++changes_;
    if (tracked.databaseFile) ++databaseChanges_;
    if (cutAt_ == 0) return false;
    // Equality is enough because the counts rise by one at a time. In database-only mode a journal
    // change cannot strike, whatever the total count.
    if (cutCountsDatabaseOnly_ ? !tracked.databaseFile || databaseChanges_ != cutAt_ : changes_ != cutAt_)
        return false;
    off_ = true;
    return true;
}

std::string PowerCutDisk::Survivor(const Tracked& tracked, CutReport& report) {
    // The write that may be torn: one spanning more than one sector, so that part of it can
    // reach the disk and part not.
    std::vector<size_t> tearable;
    for (size_t i = 0; i < tracked.pending.size(); ++i) {
        const Change& c = tracked.pending[i];
        // Compares the sectors of the first and last byte. A write of 1536 bytes at 612 ends at
        // byte 2147 and spans sectors 1 to 4; 512 bytes at 512 stay in sector 1 and cannot be
        // torn.
        if (!c.truncation && !c.bytes.empty() &&
            c.offset / SectorSize != (c.offset + static_cast<std::int64_t>(c.bytes.size()) - 1) / SectorSize)
            tearable.push_back(i);
    }
    // One past the last index means no tear. As report is shared by all files of one Restore, its
    // torn flag limits the whole cut to a single torn write.
    size_t tear = tracked.pending.size();
    if (!report.torn && !tearable.empty() && random_() % 2 == 0) {
        tear = tearable[random_() % tearable.size()];
        report.torn = true;
    }

    std::string image = tracked.durable;
    for (size_t i = 0; i < tracked.pending.size(); ++i) {
        const Change& c = tracked.pending[i];
        if (i == tear) {
            // Sector by sector, at least one written and one not.
            const std::int64_t end = c.offset + static_cast<std::int64_t>(c.bytes.size());
            std::vector<std::pair<std::int64_t, std::int64_t>> pieces;
            // Splits at sector boundaries, so the end pieces may be partial: 612 to 2148 gives
            // 612-1024, 1024-1536, 1536-2048 and 2048-2148.
            for (std::int64_t at = c.offset; at < end; at = (at / SectorSize + 1) * SectorSize)
                pieces.emplace_back(at, std::min(end, (at / SectorSize + 1) * SectorSize));
            std::vector<bool> written(pieces.size());
            // Draws again until the result is mixed. This can end because a tearable write has at
            // least two pieces.
            do {
                for (size_t p = 0; p < pieces.size(); ++p) written[p] = random_() % 2 == 0;
            } while (std::count(written.begin(), written.end(), true) == 0 ||
                     std::count(written.begin(), written.end(), false) == 0);
            // A skipped piece leaves what the image holds by now, including earlier changes that
            // survived. If a later piece lies past the end, Put fills the gap with zeros.
            for (size_t p = 0; p < pieces.size(); ++p)
                if (written[p])
                    Put(image, pieces[p].first, c.bytes.data() + (pieces[p].first - c.offset),
                        static_cast<size_t>(pieces[p].second - pieces[p].first));
            // The torn write is counted neither as kept nor as dropped.
            continue;
        }
        // Each change is drawn on its own, so a later one can survive where an earlier one is
        // lost, as when a disk reorders its writes.
        if (random_() % 2 == 0) {
            ++report.dropped;
            continue;
        }
        ++report.kept;
        Apply(image, c);
    }
    if (tracked.databaseFile && !tracked.pending.empty()) report.databaseFileTouched = true;
    return image;
}

// Needs no cut to have struck: called with the power on, it treats the present moment as the power
// loss. Files are visited in path order, which keeps the random draws repeatable.
PowerCutDisk::CutReport PowerCutDisk::Restore() {
    CutReport report;
    for (auto& [path, tracked] : files_) {
        // Without this test a deleted journal would come back as an empty file.
        if (tracked.pending.empty() && tracked.durable.empty() && !Exists(path.c_str())) continue;
        // The survivor becomes the new durable image, so the next cut starts from what this one
        // left.
        tracked.durable = Survivor(tracked, report);
        tracked.pending.clear();
        WriteWhole(path, tracked.durable);
    }
    // The counters and the generator run on, so a disk can go through many cuts in a row, each
    // armed from the current count.
    off_ = false;
    cutAt_ = 0;
    return report;
}

}  // namespace pa::test
