#include <chrono>
#include <memory>
#include <string>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "game/flow/PendingProgress.h"
#include "game/flow/ProgressStore.h"
#include "tests/engine/store/StoreTempDir.h"

namespace pa::test {
namespace {

using game::PendingProgress;
using game::ProgressStore;

// Another program holds the store's write lock: the menus' saves neither end the game nor get
// lost. They are logged, read back as chosen meanwhile, and written once the lock is gone.
TEST(MenuSaveFailure, ALockedStoreIsLoggedAndTheSaveIsWrittenOnceItIsFree) {
    StoreTempDir dir;
    World world(1);
    world.AddService(IntStore::Open(dir.path(), world.log(), std::chrono::milliseconds(20)));
    world.AddService(std::make_unique<PendingProgress>());
    ProgressStore::Write(world, "current-level", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / IntStore::FileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log(world.log());
    ProgressStore::Write(world, "current-level", 2);
    ProgressStore::Write(world, "current-level", 3);  // the latest choice is the one kept
    EXPECT_TRUE(log.Contains("cannot save current-level"));
    EXPECT_EQ(ProgressStore::Read(world, "current-level"), 3);

    // Still locked: the retries fail quietly and keep the value.
    for (int i = 0; i < 200; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(PendingProgress::Of(world).empty());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    for (int i = 0; i < 200; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(PendingProgress::Of(world).empty());
    EXPECT_EQ(world.Service<IntStore>()->GetInt("current-level", 0), 3);

    // A value saved directly after a failed one is not overwritten by the older retry.
    sqlite3_open((dir.path() / IntStore::FileName).c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ProgressStore::Write(world, "current-level", 4);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ProgressStore::Write(world, "current-level", 5);
    for (int i = 0; i < 200; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(world.Service<IntStore>()->GetInt("current-level", 0), 5);
}

}  // namespace
}  // namespace pa::test
