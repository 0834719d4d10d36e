#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/store/ProgressFile.h"
#include "engine/store/ProgressTransfer.h"
#include "engine/ui/Text.h"
#include "game/menus/ProgressPanel.h"

namespace pa::test {
namespace {

// The browser's side as the panel sees it: what was offered, and a file the player picks.
struct PlayerWithFiles : ProgressTransfer {
    std::string offered, offeredName;
    std::optional<std::string> picked;
    bool asked = false;
    Keeping keepingNow = Keeping::Unknown;
    bool iPhoneSafari = false;

    void Offer(const std::string& text, const std::string& name) override {
        offered = text;
        offeredName = name;
    }
    void Choose() override { asked = true; }
    // Nothing comes out before Choose has been called. After that a picked text is handed over
    // once and cleared, so polling again on the next frame cannot import the same file twice. An
    // empty result also covers a player who is still choosing.
    std::optional<std::string> TakeChosen() override {
        if (!asked) return std::nullopt;
        auto text = picked;
        picked.reset();
        return text;
    }
    Keeping keeping() const override { return keepingNow; }
    bool homeScreenKeepsSafer() const override { return iPhoneSafari; }
};

TEST(ProgressPanelTest, ExportsTheWholeStoreAndImportsOnlyASoundFileSayingWhyNot) {
    World world{1};
    IntStore& store = InstallPlayServices(world).store;
    auto& player = static_cast<PlayerWithFiles&>(world.AddService<ProgressTransfer>(std::make_unique<PlayerWithFiles>()));
    store.SetInt("unlocked-level", 3);
    store.SetInt("settings-music-volume", 40);
    SceneObject& o = world.CreateObject("Progress");
    auto* panel = o.AddComponent<game::ProgressPanel>();
    panel->keeping = world.CreateObject("Keeping", &o).AddComponent<Text>();
    panel->hint = world.CreateObject("Hint", &o).AddComponent<Text>();
    panel->result = world.CreateObject("Result", &o).AddComponent<Text>();
    auto frame = [&] { world.Frame(1.0f / 60); };
    frame();
    EXPECT_EQ(panel->hint->text, "");
    player.keepingNow = ProgressTransfer::Keeping::MayClear;
    player.iPhoneSafari = true;
    frame();
    EXPECT_EQ(panel->keeping->text, "Saves: the browser may clear them");
    EXPECT_EQ(panel->hint->text, "Add the game to your home screen to keep progress safe");
    player.keepingNow = ProgressTransfer::Keeping::Kept;
    frame();
    EXPECT_EQ(panel->keeping->text, "Saves: kept until you clear them");

    panel->Export();
    EXPECT_EQ(player.offeredName, game::ProgressPanel::FileName);
    EXPECT_EQ(ProgressFile::Read(player.offered), store.Values());
    const std::string exported = player.offered;

    // On the other phone: its own progress, replaced by the file's only when the file is sound.
    store.ReplaceAll({{"unlocked-level", 1}});
    const std::map<std::string, int> before = store.Values();
    struct Refused {
        std::string file, says;
    };
    // Three refusals that must be told apart: the first 30 characters of a real export, text that
    // never was one, and well-formed JSON whose format number is 9.
    for (const Refused& r : {Refused{exported.substr(0, 30), "damaged"},
                             Refused{"a photo, not progress", "not a Pocket Arena progress file"},
                             Refused{R"({"pocketArenaProgress":9,"values":{},"check":"0"})", "newer version"}}) {
        // Import comes before the pick, as with a real file dialog: the text turns up later and is
        // taken in during the next frame.
        panel->Import();
        player.picked = r.file;
        frame();
        EXPECT_NE(panel->result->text.find("Not imported: "), std::string::npos) << panel->result->text;
        EXPECT_NE(panel->result->text.find(r.says), std::string::npos) << panel->result->text;
        EXPECT_EQ(store.Values(), before) << r.says;
    }
    // The last refused text was cleared when it was taken, so this frame finds nothing and the
    // prompt has to stay.
    panel->Import();
    EXPECT_EQ(panel->result->text, "Choose a progress file");
    frame();
    EXPECT_EQ(panel->result->text, "Choose a progress file") << "nothing picked yet, nothing done";
    player.picked = exported;
    frame();
    EXPECT_EQ(panel->result->text, "Progress imported: 2 saved values");
    // The store held just unlocked-level 1. The import brings that back to 3 and restores the
    // missing volume of 40, which makes the two values reported.
    EXPECT_EQ(store.Values(), (std::map<std::string, int>{{"settings-music-volume", 40}, {"unlocked-level", 3}}));
}

}  // namespace
}  // namespace pa::test
