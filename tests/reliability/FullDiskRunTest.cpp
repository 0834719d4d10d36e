#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// No file may grow past a limit (ulimit -f), which a write meets as a full disk. The game does
// not die of the signal: it says what failed, its summary lists the progress it could not keep
// and it exits 1, and the store is left sound with what it held before.
class FullDiskRunTest : public testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("pa-full-disk-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(data); }
    void TearDown() override { fs::remove_all(data); }
};

TEST_F(FullDiskRunTest, AStoreThatCannotGrowAtStartUpIsAClearError) {
    {
        Log log;
        IntStore::Open(data, log)->SetInt("current-level", 4);
    }
    ProcessResult run = RunGameWithFileSizeLimit(4, {"--headless", "--scene", "level", "--seconds", "1", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 1) << "not the file size signal: " << run.exitCode << " " << run.err;
    EXPECT_NE(run.err.find("pocket-arena: error: cannot use the store"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("files are limited to 4096 bytes"), std::string::npos) << run.err;
    Log log;
    EXPECT_EQ(IntStore::Open(data, log)->GetInt("current-level", 0), 4);
}

TEST_F(FullDiskRunTest, AWinTheStoreCannotTakeIsNotPassedOffAsKept) {
    Log log;
    // Held open, so that its write-ahead log is not folded back into the file: the game's
    // writes are added at its end, and the limit leaves room for one more page, the one the
    // game writes when it opens the store. Every save after that fails.
    std::unique_ptr<IntStore> holder = IntStore::Open(data, log);
    for (int i = 0; i < 12; ++i) holder->SetInt("filler", i);
    const auto wal = fs::file_size(data / "store.sqlite3-wal");
    const int limit = static_cast<int>((wal + 4096 + 24 + 1023) / 1024);
    ASSERT_GE(limit, 32) << "the shared-memory file (32 KiB) must fit too";

    ProcessResult run = RunGameWithFileSizeLimit(
        limit, {"--headless", "--scene", "level", "--autoplay", "--seconds", "60", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("\"outcome\":\"won\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"storeUnsaved\":{\"current-level\":1,"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("cannot save current-level now, will try again"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pocket-arena: error: progress was not kept"), std::string::npos) << run.err;

    holder.reset();
    std::unique_ptr<IntStore> after = IntStore::Open(data, log);
    EXPECT_EQ(after->GetInt("current-level", 0), 0);
    EXPECT_EQ(after->GetInt("filler", 0), 11);
}

}  // namespace
}  // namespace pa::test
