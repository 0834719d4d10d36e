#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/ProgressFile.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

std::map<std::string, int> Stored(const std::filesystem::path& data) {
    Log log;
    return IntStore::Open(data, log)->Values();
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A player takes the progress of one machine to another: exported from one data folder,
// imported into another, where it replaces what was there.
TEST(ProgressTransfer, ExportAndImportCarryTheWholeStoreAndARefusedImportChangesNothing) {
    TempFolder from("progress-from");
    TempFolder to("progress-to");
    TempFolder files("progress-files");
    {
        Log log;
        auto store = IntStore::Open(from.path, log);
        store->SetInt("unlocked-level", 5);
        store->SetInt("settings-music-volume", 40);
        IntStore::Open(to.path, log)->SetInt("unlocked-level", 1);
    }
    const std::string file = (files.path / "progress.txt").string();
    ProcessResult exported = RunGame({"--export-progress", file, "--data-dir", from.path.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("2 values"), std::string::npos) << exported.out;
    EXPECT_EQ(ProgressFile::Read(Slurp(file)), Stored(from.path));

    // Refused, each with its reason, and the store as it was: a damaged file, a newer one, none.
    std::string damaged = Slurp(file);
    damaged.replace(damaged.find(":5"), 2, ":9");
    files.Write("damaged.txt", damaged);
    std::string newer = Slurp(file);
    newer.replace(newer.find("\"pocketArenaProgress\":1"), 23, "\"pocketArenaProgress\":7");
    files.Write("newer.txt", newer);
    const std::map<std::string, int> before = Stored(to.path);
    for (const auto& [name, says] : {std::pair{"damaged.txt", "damaged"}, std::pair{"newer.txt", "newer version"},
                                     std::pair{"missing.txt", "cannot read"}}) {
        ProcessResult refused = RunGame({"--import-progress", (files.path / name).string(), "--data-dir", to.path.string()});
        EXPECT_EQ(refused.exitCode, 1) << name;
        EXPECT_NE(refused.err.find(says), std::string::npos) << name << ": " << refused.err;
        EXPECT_EQ(Stored(to.path), before) << name;
    }

    ProcessResult imported = RunGame({"--import-progress", file, "--data-dir", to.path.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Stored(to.path), Stored(from.path));

    // The export never takes the store's place, and a bad command line is a usage error.
    ProcessResult ontoStore = RunGame({"--export-progress", (from.path / IntStore::FileName).string(), "--data-dir",
                                       from.path.string()});
    EXPECT_EQ(ontoStore.exitCode, 1);
    EXPECT_NE(ontoStore.err.find("the store"), std::string::npos) << ontoStore.err;
    EXPECT_EQ(Stored(from.path).at("unlocked-level"), 5);
    EXPECT_EQ(RunGame({"--export-progress", file, "--import-progress", file}).exitCode, 2);
    EXPECT_EQ(RunGame({"--export-progress", file, "--headless"}).exitCode, 2);
}

}  // namespace
}  // namespace pa::test
