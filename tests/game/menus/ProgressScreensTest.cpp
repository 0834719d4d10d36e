/*
 * Checks the campaign and level selection screens by writing progress keys into an IntStore,
 * running frames, and reading back button states, label texts, camera position and the store
 * itself. Saved keys are the shared state: the screens take their starting point from them and
 * write the current level back. Keys are therefore set before the first frame, or OnStart is
 * called again after a change. Tests that need several fresh starts build a local World with its
 * own store for each one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "game/menus/CampaignProgress.h"
#include "game/menus/CampaignSelectionManager.h"
#include "game/menus/LevelProgressLabel.h"
#include "game/menus/LevelSelectionLabel.h"
#include "game/menus/LevelSelectionManager.h"
#include "support/SavedProgress.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::CampaignSelectionManager;
using game::LevelSelectionManager;

class ProgressScreensTest : public WorldFixture {
protected:
    IntStore* store = nullptr;

    // This store belongs to the fixture's world. A test that makes a World of its own adds a
    // second store there, and the two share nothing unless the test copies values across.
    void SetUp() override { store = &AddStore(world); }
};

// Two campaigns as on the shipped screen: "shore" always open, "ridge" opened by the shore's
// progress; and a third opened by the ridge's.
struct CampaignScreen {
    std::vector<SceneObject*> buttons;
    CampaignSelectionManager* manager = nullptr;
};

// The manager's lists run in parallel, so one index describes one campaign: at index 1, "ridge"
// opens once the unlocked level of "shore" reaches ridgeAmount, and at index 2 "peak" needs 1 from
// "ridge". No frame is run here, so a caller can still alter the lists before the manager acts on
// them.
CampaignScreen BuildCampaignScreen(World& world, int ridgeAmount) {
    CampaignScreen s;
    for (const char* name : {"ShorePlay", "RidgePlay", "PeakPlay"}) s.buttons.push_back(&world.CreateObject(name));
    s.manager = world.CreateObject("Campaigns").AddComponent<CampaignSelectionManager>();
    for (SceneObject* b : s.buttons) s.manager->playButtons.push_back(b);
    s.manager->campaignDataNames = {"shore", "ridge", "peak"};
    s.manager->requirementDataNames = {"shore", "shore", "ridge"};
    s.manager->requirementDataAmounts = {0, ridgeAmount, 1};
    return s;
}

TEST_F(ProgressScreensTest, ACampaignOpensByTheProgressOfAnother) {
    struct Case {
        int shoreUnlocked;  // -1: never written
        int ridgeAmount;
        bool ridgeOpen;
    };
    // A campaign is open when the stored progress is at least the amount: 2 against 3 is closed, 3
    // against 3 is open, 3 against 4 is closed again. A key never written counts as 0, which fails
    // an amount of 3 but meets an amount of 0.
    const Case cases[] = {
        {-1, 3, false}, {2, 3, false}, {3, 3, true}, {3, 4, false}, {7, 3, true}, {-1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shore unlocked " + std::to_string(c.shoreUnlocked) + ", ridge needs " +
                     std::to_string(c.ridgeAmount));
        // A new world for each case makes the manager start afresh and leaves no key behind from
        // the case before.
        World w(1);
        IntStore& s = AddStore(w);
        if (c.shoreUnlocked >= 0) s.SetInt("shore-unlocked-level", c.shoreUnlocked);
        CampaignScreen screen = BuildCampaignScreen(w, c.ridgeAmount);
        w.Frame(FrameDt);
        EXPECT_TRUE(screen.buttons[0]->activeSelf()) << "an amount of 0 is always open";
        EXPECT_EQ(screen.buttons[1]->activeSelf(), c.ridgeOpen);
        EXPECT_FALSE(screen.buttons[2]->activeSelf()) << "no ridge progress yet";
    }
}

TEST_F(ProgressScreensTest, EveryVisitPutsEveryCampaignBackToItsFirstLevelAndKeepsItsBest) {
    store->SetInt("shore-current-level", 4);
    store->SetInt("shore-unlocked-level", 4);
    store->SetInt("ridge-current-level", 2);
    store->SetInt("ridge-unlocked-level", 1);
    store->SetInt("current-level", 6);  // the level screen's series is not a campaign
    // The fixture's store carries the saved values from one visit to the next, while each visit
    // gets a new world and manager. The second round starts from current levels already at 0 and
    // must leave the same result.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        World w(1);
        IntStore& s = AddStore(w);
        for (const char* key : {"shore-current-level", "shore-unlocked-level", "ridge-current-level",
                                "ridge-unlocked-level", "current-level"})
            s.SetInt(key, store->GetInt(key));
        CampaignScreen screen = BuildCampaignScreen(w, 3);
        w.Frame(FrameDt);
        // The default of -1 separates a stored 0 from a missing key, which would otherwise read
        // the same.
        EXPECT_EQ(s.GetInt("shore-current-level", -1), 0);
        EXPECT_EQ(s.GetInt("ridge-current-level", -1), 0);
        EXPECT_EQ(s.GetInt("peak-current-level", -1), 0) << "written even if never played";
        EXPECT_EQ(s.GetInt("shore-unlocked-level"), 4);
        EXPECT_EQ(s.GetInt("ridge-unlocked-level"), 1);
        EXPECT_EQ(s.GetInt("current-level"), 6);
        EXPECT_TRUE(screen.buttons[1]->activeSelf());
        EXPECT_TRUE(screen.buttons[2]->activeSelf()) << "ridge has reached 1";
        // Just the current levels are carried over, since the checks above have shown the other
        // copied keys unchanged. The peak key is left out, so the next visit has to write it anew.
        for (const char* key : {"shore-current-level", "ridge-current-level"}) store->SetInt(key, s.GetInt(key));
    }
}

TEST_F(ProgressScreensTest, ShortCampaignListsCloseTheCampaignsWithoutSettings) {
    CampaignScreen screen = BuildCampaignScreen(world, 0);
    // Three buttons but two amounts: index 2 has no setting, so its button must close and its
    // current level must not be written. With amounts of 0 the first two campaigns are open on an
    // empty store.
    screen.manager->requirementDataAmounts = {0, 0};
    LogCapture log(world.log());
    RunFrames(1);
    EXPECT_TRUE(screen.buttons[0]->activeSelf());
    EXPECT_TRUE(screen.buttons[1]->activeSelf());
    EXPECT_FALSE(screen.buttons[2]->activeSelf());
    EXPECT_FALSE(store->HasKey("peak-current-level"));
    EXPECT_TRUE(log.Contains("not as many campaign settings"));
}

// The cards count the won levels, and a locked one says what opens it and how far along that is.
TEST_F(ProgressScreensTest, CampaignCardsShowTheLevelsWonAndWhatOpensALockedOne) {
    struct Case {
        int shoreUnlocked, ridgeUnlocked;  // -1: never written
        const char* shoreWon;
        const char* ridgeWon;
        const char* ridgeLocked;
    };
    // Both counts are capped. With 5 shore levels unlocked the card says 5 / 5, but the ridge's
    // requirement stops at 3 / 3; a stored 9 still shows 5 / 5. The total of 5 is not set by this
    // test, so it comes from the component.
    const Case cases[] = {
        {-1, -1, "Won 0 / 5", "Won 0 / 5", "Win 3 Shore levels: 0 / 3"},
        {1, -1, "Won 1 / 5", "Won 0 / 5", "Win 3 Shore levels: 1 / 3"},
        {5, 2, "Won 5 / 5", "Won 2 / 5", "Win 3 Shore levels: 3 / 3"},
        {9, 7, "Won 5 / 5", "Won 5 / 5", "Win 3 Shore levels: 3 / 3"},  // a hand-edited store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shoreUnlocked) + ", " + std::to_string(c.ridgeUnlocked));
        World w(1);
        IntStore& s = AddStore(w);
        if (c.shoreUnlocked >= 0) s.SetInt("shore-unlocked-level", c.shoreUnlocked);
        if (c.ridgeUnlocked >= 0) s.SetInt("ridge-unlocked-level", c.ridgeUnlocked);
        // Builds one card with its two texts as children. The campaign and requirement fields are
        // filled in by the caller before the first frame; the shore card gets no requirement,
        // which is why its locked text stays empty.
        auto card = [&w](const char* name) {
            SceneObject& o = w.CreateObject(name);
            auto* p = o.AddComponent<game::CampaignProgress>();
            p->wonText = w.CreateObject("Won", &o).AddComponent<Text>();
            p->lockedText = w.CreateObject("Locked", &o).AddComponent<Text>();
            return p;
        };
        game::CampaignProgress* shore = card("Shore");
        shore->campaignDataName = "shore";
        game::CampaignProgress* ridge = card("Ridge");
        ridge->campaignDataName = "ridge";
        ridge->requirementDataName = "shore";
        ridge->requirementAmount = 3;
        ridge->requirementTitle = "Shore";
        w.Frame(FrameDt);
        EXPECT_EQ(shore->wonText->text, c.shoreWon);
        EXPECT_EQ(shore->lockedText->text, "") << "an open campaign leaves its plate alone";
        EXPECT_EQ(ridge->wonText->text, c.ridgeWon);
        EXPECT_EQ(ridge->lockedText->text, c.ridgeLocked);
    }
}

// A level screen over ten levels, the views spread along x.
class LevelScreenTest : public ProgressScreensTest {
protected:
    LevelSelectionManager* screen = nullptr;
    SceneObject* cam = nullptr;
    SceneObject* play = nullptr;

    // Level 2 is viewed from x = 20, for example. The height and depth match the camera's start in
    // Build, so the way to a view runs along x alone and view 0 is exactly 50 away from x = -50.
    static Vec3 ViewOf(int level) { return {10.0f * static_cast<float>(level), 3, -8}; }

    // maxIndex is the last level's index, not a count, so the default of 9 makes ten views. The
    // objects live in the fixture's world, and the screen is given pointers to them.
    void Build(int maxIndex = 9) {
        cam = &world.CreateObject("Camera");
        cam->transform().SetPosition({-50, 3, -8});
        cam->transform().SetEulerAngles({20, 0, 0});
        play = &world.CreateObject("Play");
        screen = world.CreateObject("Levels").AddComponent<LevelSelectionManager>();
        screen->cam = cam;
        screen->playButton = play;
        screen->maxIndex = maxIndex;
        for (int i = 0; i <= maxIndex; ++i) {
            SceneObject& view = world.CreateObject("View" + std::to_string(i));
            view.transform().SetPosition(ViewOf(i));
            screen->cameraPositions.push_back(&view.transform());
        }
    }
};

TEST_F(LevelScreenTest, TheArrowsStepWrapAndStoreTheShownLevelWithItsPlayButtonUpToTheUnlocked) {
    store->SetInt("unlocked-level", 4);
    store->SetInt("current-level", 2);
    store->SetInt("shore-current-level", 3);
    Build();
    RunFrames(1);
    EXPECT_EQ(screen->shownIndex(), 2);
    EXPECT_TRUE(play->activeSelf());

    struct Step {
        const char* arrow;
        int shown;
        bool playable;
    };
    // Starting from level 2 with 4 unlocked, the play button shows up to and including level 4 and
    // goes at 5. Going back from 0 wraps to 9, which is locked, and going on from 9 wraps to 0.
    const Step steps[] = {{"NextArrow", 3, true},  {"NextArrow", 4, true},  {"NextArrow", 5, false},
                          {"PrevArrow", 4, true},  {"PrevArrow", 3, true},  {"PrevArrow", 2, true},
                          {"PrevArrow", 1, true},  {"PrevArrow", 0, true},  {"PrevArrow", 9, false},
                          {"NextArrow", 0, true},  {"NextArrow", 1, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.shown));
        // Invoke picks the method by its name, so the strings in the table have to match the arrow
        // methods exactly.
        screen->Invoke(s.arrow);
        EXPECT_EQ(screen->shownIndex(), s.shown);
        EXPECT_EQ(store->GetInt("current-level", -1), s.shown) << "written through at once";
        EXPECT_EQ(play->activeSelf(), s.playable);
    }
    EXPECT_EQ(store->GetInt("unlocked-level"), 4) << "never written here";
    EXPECT_EQ(store->GetInt("shore-current-level"), 3) << "campaign keys are not this screen's";
}

TEST_F(LevelScreenTest, MarksTheLevelsWonAndNamesTheWinThatOpensALockedOne) {
    store->SetInt("unlocked-level", 2);
    Build();
    auto* names = screen->object().AddComponent<game::LevelSelectionLabel>();
    names->levelNames = {"Landing", "The Ring", "Tide Pools", "The Long Bridge"};
    auto* progress = screen->object().AddComponent<game::LevelProgressLabel>();
    progress->screen = screen;
    progress->names = names;
    progress->status = world.CreateObject("Status").AddComponent<Text>();
    // However far ahead, a locked level names the win that comes next and how many follow it.
    const char* expected[] = {"✓ Won", "✓ Won", "Not won yet", "Win Tide Pools to open",
                              "Win Tide Pools and 1 more level to open", "Win Tide Pools and 2 more levels to open"};
    // With 2 unlocked, levels 0 and 1 are won and level 2, Tide Pools, is the next to win. Level 3
    // needs that win alone; level 5 needs it and 5 - 2 - 1 = 2 more. Levels 4 and 5 have no entry
    // in levelNames, and their texts do not need one.
    for (int shown = 0; shown < 6; ++shown) {
        store->SetInt("current-level", shown);
        // Called by hand so that the screen takes up the level just written to the store; the
        // frame after it lets the label follow.
        screen->OnStart();
        RunFrames(1);
        EXPECT_EQ(progress->status->text, expected[shown]) << "level " << shown;
    }
}

TEST_F(LevelScreenTest, AFirstRunShowsLevelZeroPlayableAndTheNextOneLocked) {
    Build();
    RunFrames(1);
    EXPECT_EQ(screen->shownIndex(), 0);
    EXPECT_TRUE(play->activeSelf());
    // No unlocked-level was ever stored, which counts as 0, so level 1 is already locked. The
    // arrow still shows and stores it: browsing is not limited to the unlocked levels.
    screen->NextArrow();
    EXPECT_EQ(screen->shownIndex(), 1);
    EXPECT_FALSE(play->activeSelf());
    EXPECT_EQ(store->GetInt("current-level", -1), 1);
}

TEST_F(LevelScreenTest, TheCameraGlidesToTheShownLevelsViewKeepingItsRotation) {
    Build();
    Quat rotation = cam->transform().rotation();
    RunFrames(1);
    // The camera began 50 from this view, so a distance between 1 and 50 after one frame proves
    // that it has moved but has not jumped there.
    float firstStep = glm::distance(cam->transform().position(), ViewOf(0));
    EXPECT_GT(firstStep, 1) << "smoothed, not a jump";
    EXPECT_LT(firstStep, 50);
    RunFor(3);
    EXPECT_LT(glm::distance(cam->transform().position(), ViewOf(0)), 0.01f);
    // Two presses with no frame between them: the glide has to end at level 2, the last one shown,
    // and not at level 1 on the way.
    screen->NextArrow();
    screen->NextArrow();
    RunFor(3);
    EXPECT_LT(glm::distance(cam->transform().position(), ViewOf(2)), 0.01f);
    EXPECT_TRUE(cam->transform().rotation() == rotation) << "only the position moves";
}

TEST_F(LevelScreenTest, AStoredLevelBeyondTheSeriesHoldsTheCameraAndTheArrowsLeadBackIn) {
    // After the last of ten levels was won the level scene stores 10 as current.
    for (const char* arrow : {"NextArrow", "PrevArrow"}) {
        SCOPED_TRACE(arrow);
        World w(1);
        IntStore& s = AddStore(w);
        s.SetInt("current-level", 10);
        s.SetInt("unlocked-level", 10);
        auto* c = &w.CreateObject("Camera");
        c->transform().SetPosition({-50, 3, -8});
        auto* m = w.CreateObject("Levels").AddComponent<LevelSelectionManager>();
        m->cam = c;
        // Views exist for 0 to 9, so the stored 10 points past the end of the list. The play
        // button is left unset here, and maxIndex keeps the component's own value.
        for (int i = 0; i <= 9; ++i) {
            SceneObject& view = w.CreateObject("View" + std::to_string(i));
            view.transform().SetPosition(ViewOf(i));
            m->cameraPositions.push_back(&view.transform());
        }
        for (int i = 0; i < 60; ++i) w.Frame(FrameDt);
        EXPECT_EQ(m->shownIndex(), 10) << "used as stored";
        EXPECT_EQ(c->transform().position(), Vec3(-50, 3, -8)) << "no view to glide to";
        m->Invoke(arrow);
        // A step back from 10 gives 9, which is inside the series; a step on leaves it and wraps
        // to 0.
        int expected = std::string(arrow) == "NextArrow" ? 0 : 9;
        EXPECT_EQ(m->shownIndex(), expected);
        EXPECT_EQ(s.GetInt("current-level"), expected);
        for (int i = 0; i < 180; ++i) w.Frame(FrameDt);
        EXPECT_LT(glm::distance(c->transform().position(), ViewOf(expected)), 0.01f);
    }
}

TEST_F(LevelScreenTest, FewerViewsThanLevelsHoldTheCameraOnTheLevelsWithoutOne) {
    Build();
    // Views 0 to 2 remain in the list. The first two seconds bring the camera to view 0, and
    // PrevArrow then wraps to 9, an index the list no longer reaches.
    screen->cameraPositions.resize(3);
    RunFor(2);
    screen->PrevArrow();  // level 9 has no view
    Vec3 held = cam->transform().position();
    RunFor(1);
    // The comparison is exact because the camera must not move at all, not even to finish what was
    // left of its glide to view 0.
    EXPECT_EQ(cam->transform().position(), held);
}

}  // namespace
}  // namespace pa::test
