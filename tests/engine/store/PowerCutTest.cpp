#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "PowerCutCampaign.h"
#include "PowerCutDisk.h"
#include "StoreTempDir.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// A few hundred cuts here; scripts/powercut runs as many as asked (PA_POWERCUT_CUTS) and any
// seed (PA_POWERCUT_SEED), and prints the figures.
TEST(PowerCutTest, EveryAcknowledgedSaveSurvivesPowerCuts) {
    StoreTempDir dir;
    const int cuts = FromEnvironment("PA_POWERCUT_CUTS", 300);
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("PA_POWERCUT_SEED", 20240611));
    const PowerCutFigures figures = RunPowerCuts(dir.path(), cuts, seed);
    std::cout << figures.Describe();

    ASSERT_TRUE(figures.problems.empty()) << figures.problems.front();
    ASSERT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.cuts, cuts);
    // The run reached what it is meant to reach, not only the easy cuts between saves.
    EXPECT_GT(figures.acknowledged, cuts);
    EXPECT_GT(figures.cutsWhileOpening, 0);
    EXPECT_GT(figures.cutsInCheckpoint, 0);
    EXPECT_GT(figures.torn, 0);
    EXPECT_GT(figures.inFlightKept, 0);
    EXPECT_GT(figures.inFlightGone, 0);
}

// The test must be able to fail: on a disk that acknowledges a sync without making anything
// durable, saves the store reported as done are lost, and the run says so.
TEST(PowerCutTest, ADiskThatIgnoresSyncsIsCaughtLosingSaves) {
    StoreTempDir dir;
    const PowerCutFigures figures = RunPowerCuts(dir.path(), 50, 7, false);
    EXPECT_GT(figures.lost, 0) << figures.Describe();
    EXPECT_FALSE(figures.problems.empty());
}

// The disk model on its own, through the VFS as SQLite would call it: what was synced always
// survives, an unsynced write sometimes does and sometimes not, and a torn write leaves whole
// sectors, each either old or new.
TEST(PowerCutTest, DiskKeepsSyncedDataAndKeepsOrDropsOrTearsTheRest) {
    constexpr int Sector = PowerCutDisk::SectorSize;
    const std::string synced(3 * Sector, 'a');
    const std::string unsynced(3 * Sector, 'b');
    int kept = 0, dropped = 0, torn = 0;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StoreTempDir dir;
        const fs::path path = dir.path() / "disk.db";
        PowerCutDisk disk(seed);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        std::string object(static_cast<size_t>(vfs->szOsFile), '\0');
        auto* file = reinterpret_cast<sqlite3_file*>(object.data());
        int flags = 0;
        ASSERT_EQ(vfs->xOpen(vfs, path.c_str(), file,
                             SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &flags),
                  SQLITE_OK);
        const sqlite3_io_methods& io = *file->pMethods;
        ASSERT_EQ(io.xWrite(file, synced.data(), static_cast<int>(synced.size()), 0), SQLITE_OK);
        ASSERT_EQ(io.xSync(file, SQLITE_SYNC_NORMAL), SQLITE_OK);
        // Unaligned, so that it spans four sectors and ends past the synced end.
        ASSERT_EQ(io.xWrite(file, unsynced.data(), static_cast<int>(unsynced.size()), Sector + 100),
                  SQLITE_OK);
        io.xClose(file);
        disk.Restore();

        const std::string after = ReadBytes(path);
        ASSERT_GE(after.size(), synced.size());
        const std::string newTail = synced.substr(0, Sector + 100) + unsynced;
        if (after == synced) {
            ++dropped;
        } else if (after == newTail) {
            ++kept;
        } else {
            ++torn;
            for (size_t s = 0; s * Sector < after.size(); ++s) {
                const std::string piece = after.substr(s * Sector, Sector);
                const std::string before = s * Sector < synced.size() ? synced.substr(s * Sector, Sector) : "";
                const std::string written = newTail.substr(s * Sector, piece.size());
                EXPECT_TRUE(piece == written || piece == before.substr(0, piece.size()) ||
                            piece == std::string(piece.size(), '\0'))
                    << "sector " << s << " is neither what it held nor what was written";
            }
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    EXPECT_GT(torn, 0);
}

// The very first start creates the file and switches it to WAL through a rollback journal. A
// cut at any point of it must leave a folder the next start opens without a word: nothing was
// saved yet, so nothing can be damaged.
TEST(PowerCutTest, ACutDuringTheVeryFirstStartLeavesAStoreThatOpens) {
    bool reachedTheEnd = false;
    for (std::uint64_t at = 1; !reachedTheEnd; ++at) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("cut at change " + std::to_string(at) + ", seed " + std::to_string(seed));
            StoreTempDir dir;
            PowerCutDisk disk(seed);
            disk.ArmCut(at);
            Log log;
            LogCapture capture(log);
            try {
                IntStore::Open(dir.path(), log)->SetInt("coins", 1);
            } catch (const StoreError&) {
                ASSERT_TRUE(disk.PowerIsOff());
            }
            reachedTheEnd = !disk.PowerIsOff();
            disk.Restore();

            std::unique_ptr<IntStore> store;
            try {
                store = IntStore::Open(dir.path(), log);
            } catch (const StoreError& e) {
                FAIL() << "the next start fails: " << e.what();
            }
            EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
            store->SetInt("coins", 2);
            EXPECT_EQ(store->GetInt("coins"), 2);
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace pa::test
