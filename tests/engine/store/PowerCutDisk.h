#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace pa::test {

// A disk that can lose power, put under SQLite as its default file system for as long as the
// object lives, so that the store is exercised through its own opening and saving code.
//
// Reads, writes, locks and the shared memory pass through to the real files, which play the part
// of the disk's cache (a sync stops here: the model decides what is durable), while the disk
// remembers, for each database file and journal, what was on it at the last sync and
// every write and truncation made since. On a power cut the files are rewritten as a disk could
// have left them: what was synced stays; of the unsynced changes, taken in order, each survives
// or not at random, and one multi-sector write may be torn (some of its sectors written, the
// others keeping what they held). Every choice comes from the seed, so a failure replays.
//
// Only the contents of files are modelled: creating, renaming and deleting a file is taken as
// done the moment it returns. The shared-memory index is left as it stood; SQLite rebuilds it
// from the log when it opens a database that no process has open.
class PowerCutDisk {
public:
    static constexpr int SectorSize = 512;

    // What one power cut did to the unsynced changes.
    struct CutReport {
        int kept = 0;
        int dropped = 0;
        bool torn = false;
        bool databaseFileTouched = false;  // unsynced changes to the database file itself
    };

    // `flushesWork` false makes a disk that acknowledges a sync without making anything
    // durable, as some cheap flash does: the power cut test must catch what that loses.
    explicit PowerCutDisk(std::uint32_t seed, bool flushesWork = true);
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Arms a cut that strikes as the n-th change (write, truncation, sync or delete of a
    // database file or journal) from now arrives, n >= 1: that change is in flight and does not
    // return, and from then on every change fails. With `databaseFileOnly`, only changes to the
    // database file itself are counted, which in WAL mode are the checkpoints.
    void ArmCut(std::uint64_t n, bool databaseFileOnly = false);
    bool PowerIsOff() const { return off_; }

    // Rewrites the files as the disk left them and turns the power back on. Every connection
    // must be closed first, as no process survives a power cut.
    CutReport Restore();

    // The VFS and its files, in the source file.
    struct Glue;

private:
    // One unsynced change to a file: a write of `bytes` at `offset`, or a truncation to `size`.
    struct Change {
        bool truncation = false;
        std::int64_t offset = 0;
        std::string bytes;
        std::int64_t size = 0;
    };
    // What the disk holds for sure of one file, and what may or may not have reached it.
    struct Tracked {
        bool databaseFile = false;
        std::string durable;
        std::vector<Change> pending;
    };

    Tracked& Track(const std::string& path, bool databaseFile, bool existed);
    static void Apply(std::string& image, const Change& change);
    // Counts a change to `tracked`; true when the power fails with it.
    bool CutsWith(const Tracked& tracked);
    // The file as the disk left it: what was synced, then each unsynced change kept or not.
    std::string Survivor(const Tracked& tracked, CutReport& report);

    sqlite3_vfs* real_ = nullptr;
    std::unique_ptr<sqlite3_vfs> vfs_;
    std::mt19937_64 random_;
    bool flushesWork_;
    bool off_ = false;
    std::uint64_t changes_ = 0;
    std::uint64_t databaseChanges_ = 0;
    std::uint64_t cutAt_ = 0;  // 0: no cut armed
    bool cutCountsDatabaseOnly_ = false;
    std::map<std::string, Tracked> files_;
};

}  // namespace pa::test
