/*
 * Checks how the outcome of store writes reaches the player: the store's commits and failures feed
 * the save status, and a notice layer over the UI draws what the status reports. Failures are
 * provoked by a second SQLite connection that holds the write lock, and the notice is read back
 * from the draw list as text. The last test leaves the notice aside and checks that replacing the
 * whole store is all or nothing.
 */
#include <chrono>
#include <map>
#include <string>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/app/SaveNotice.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/ui/UISystem.h"
#include "StoreTempDir.h"

namespace pa::test {
namespace {

using namespace std::string_literals;

// Another running copy of the game holding the store's write lock, for as long as it lives.
struct OtherWriter {
    sqlite3* db = nullptr;
    explicit OtherWriter(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // IMMEDIATE takes the write lock right here; a plain BEGIN would wait for the first write
        // and block nobody.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// Gives the first text drawn on the world's screen layers, or an empty string when none is drawn,
// which the tests take to mean that no notice is up.
std::string NoticeText(World& world, Vec2 screen) {
    UIDrawList list;
    for (const auto& layer : UISystem::Of(world).screenLayers()) layer->AppendDrawItems(list, screen);
    for (const auto& item : list)
        if (item.kind == UIDrawItem::Kind::Text) return item.text;
    return "";
}

TEST(SaveStatusTest, ADesktopStoreCountsEveryCommitDurableAtOnceAndReportsAFailedWriteUntilOneSucceeds) {
    StoreTempDir dir;
    World world;
    Log log;
    PlayBackends backends;
    backends.store = IntStore::Open(dir.path(), log, std::chrono::milliseconds(20));
    const PlayServices services = InstallPlayServices(world, std::move(backends));
    const Vec2 screen(844, 390);
    world.Frame(0.016f);
    EXPECT_EQ(NoticeText(world, screen), "");

    services.store.SetInt("coins", 1);
    services.store.DeleteKey("coins");
    // Setting and deleting count as one commit apiece, hence two although the key is gone again.
    EXPECT_EQ(services.saves.committed(), 2u);
    EXPECT_EQ(services.saves.durable(), 2u);

    {
        // The inner scope matters: the lock is dropped at its closing brace, and the SetInt
        // further down can succeed only after that.
        OtherWriter other(services.store.file());
        EXPECT_THROW(services.store.SetInt("coins", 2), StoreError);
        EXPECT_THROW(services.store.ReplaceAll({{"coins", 3}}), StoreError);
    }
    EXPECT_EQ(services.saves.committed(), 2u) << "a failed write was counted as committed";
    EXPECT_TRUE(services.saves.failing());
    world.Frame(0.016f);
    EXPECT_EQ(NoticeText(world, screen), SaveStatus::CannotSaveText);

    services.store.SetInt("coins", 4);
    EXPECT_FALSE(services.saves.failing());
    EXPECT_TRUE(services.saves.Durable(services.saves.committed()));
    // No frame is run after the successful save, so the notice must vanish with the save itself.
    EXPECT_EQ(NoticeText(world, screen), "");
}

TEST(SaveStatusTest, TheNoticeIsTappedAwayAndANoticeSaidOnceGoesByItself) {
    World world;
    InstallPlayServices(world);
    SaveStatus& status = *SaveStatus::Of(world);
    const Vec2 screen(844, 390);
    SaveNotice& notice = SaveNotice::Attach(world);
    EXPECT_EQ(&SaveNotice::Attach(world), &notice) << "a second notice layer was laid over the UI";

    status.ReportFailure("Progress can't be saved in this browser right now");
    const SaveNotice::Layout layout = notice.LayoutFor(screen);
    ASSERT_TRUE(layout.shown);
    EXPECT_GT(layout.min.x, 0);
    EXPECT_LT(layout.max.x, screen.x);
    EXPECT_FALSE(notice.Press({5, screen.y - 5})) << "the notice took a press far from it";
    const Vec2 middle = (layout.min + layout.max) * 0.5f;
    ASSERT_TRUE(notice.Press(middle));
    notice.Release(middle, middle);
    EXPECT_EQ(NoticeText(world, screen), "");
    // A tap silences the failure for as long as it lasts. Only after ReportRecovered does the same
    // message count as a new failure and show again.
    status.ReportFailure("Progress can't be saved in this browser right now");
    EXPECT_EQ(NoticeText(world, screen), "") << "the same failure going on came back after a tap";
    status.ReportRecovered();
    status.ReportFailure("Progress can't be saved in this browser right now");
    EXPECT_EQ(NoticeText(world, screen), "Progress can't be saved in this browser right now");
    // Ends the failure first, so that the text below can come only from ReportUnavailable.
    status.ReportRecovered();

    status.ReportUnavailable("No storage here");
    // Sixty frames of 0.1 s are 6 s, with the notice still up; thirty more make 9 s, by when it
    // must have gone without a tap.
    for (int frame = 0; frame < 60; ++frame) world.Frame(0.1f);
    EXPECT_EQ(NoticeText(world, screen), "No storage here");
    for (int frame = 0; frame < 30; ++frame) world.Frame(0.1f);
    EXPECT_EQ(NoticeText(world, screen), "");
    status.ReportUnavailable("No storage here");
    world.Frame(0.1f);
    EXPECT_EQ(NoticeText(world, screen), "") << "a notice said once came back";
}

TEST(SaveStatusTest, ReplaceAllMakesTheValuesTheWholeStoreOrChangesNothing) {
    StoreTempDir dir;
    Log log;
    auto store = IntStore::Open(dir.path(), log, std::chrono::milliseconds(20));
    store->SetInt("coins", 1);
    store->SetInt("old", 9);
    // Changes one key, leaves out "old" and adds two at the ends of the int range, one of them
    // with a zero byte inside its name.
    const std::map<std::string, int> next = {{"coins", 5}, {"nul\0key"s, -2147483647 - 1}, {"level", 2147483647}};
    {
        OtherWriter other(store->file());
        EXPECT_THROW(store->ReplaceAll(next), StoreError);
    }
    EXPECT_EQ(store->Values(), (std::map<std::string, int>{{"coins", 1}, {"old", 9}}));
    store->ReplaceAll(next);
    EXPECT_EQ(store->Values(), next);
    // The key dropped by the replacement must leave the record of writes too, not just the values.
    EXPECT_FALSE(store->writes().count("old"));
    // Closed before reopening, so the last comparison reads what reached the file and not what
    // this object held in memory.
    store.reset();
    EXPECT_EQ(IntStore::Open(dir.path(), log)->Values(), next);
}

}  // namespace
}  // namespace pa::test
