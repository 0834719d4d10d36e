/*
 * Drives the hero selection screen, built in code, through picks, locks, panel switches and info
 * buttons. A HeroSelectionUnit passes its pick to its panel's HeroSelectionManager, which stands a
 * preview clone on the stand, sets highlights and select buttons, and saves the template in
 * UniversalFunction's static data under the manager's key. HeroSelectionMaster sits above both
 * panels and switches them, the camera and the info buttons. Tests call Build and then run a
 * frame, because the starting state of the screen is set when the components start up.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/store/IntStore.h"
#include "game/ai/HeroAI.h"
#include "game/menus/HeroSelectionManager.h"
#include "game/menus/HeroSelectionMaster.h"
#include "game/menus/HeroSelectionUnit.h"
#include "game/state/UniversalFunction.h"
#include "support/SavedProgress.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::HeroAI;
using game::HeroSelectionManager;
using game::HeroSelectionMaster;
using game::HeroSelectionUnit;
using game::UniversalFunction;

// A hero template as the hero screen sees one: an enemy controller and an animator.
TemplateRef HeroTemplate(const std::string& name) {
    // Built in memory; the path is just a label here and no such file is read. The root has to
    // exist before the model that is attached to it.
    auto t = std::make_shared<Template>();
    t->path = "templates/units/" + name + ".json";
    SceneObject& root = t->tree.Create(name);
    root.AddComponent<Animator>();
    root.AddComponent<HeroAI>();
    t->tree.Create("Model", &root);
    return TemplateRef(t);
}

// What one selection button needs to know about its hero. An empty lockKey means no lock;
// otherwise the value stored under the key has to reach lockAmount.
struct HeroData {
    const char* name;
    const char* lockKey;
    int lockAmount;
    Color color;
};

// The order matters: templates and each panel's units use the same indexes, and the tests address
// the heroes as 0, 1 and 2. Nova alone has a lock, and as the store starts without its key, it is
// locked until a test writes at least 3.
const HeroData Heroes[] = {
    {"Vex", "", 0, {0.2f, 0.7f, 0.66f, 1}},
    {"Brann", "", 0, {1, 0.5f, 0.1f, 1}},
    {"Nova", "shore-unlocked-level", 3, {0.6f, 0.3f, 0.9f, 1}},
};

// Plain pointers to the parts of one panel. The world owns the objects, so a Panel is cheap to
// return by value and must not be used after the world is gone.
struct Panel {
    SceneObject* object = nullptr;
    HeroSelectionManager* manager = nullptr;
    Animator* anim = nullptr;
    std::vector<HeroSelectionUnit*> units;
    SceneObject* stand = nullptr;
    SceneObject* selectActive = nullptr;
    SceneObject* selectLocked = nullptr;
    SceneObject* selectGroup = nullptr;

    // One flag per unit in the order of Heroes, so a whole row of highlights can be compared at
    // once and a second lit button is noticed.
    std::vector<bool> Highlights() const {
        std::vector<bool> out;
        for (auto* u : units) out.push_back(u->selectionHighlight->activeSelf());
        return out;
    }
};

// Holds the store, the shared templates and both panels. SetUp prepares the first two; the screen
// itself waits for Build, so that a test can choose the info button shown at the start.
class HeroSelectionTest : public WorldFixture {
protected:
    IntStore* store = nullptr;
    std::vector<TemplateRef> templates;
    Panel player, enemy;
    SceneObject* cam = nullptr;
    SceneObject* back = nullptr;
    std::vector<SceneObject*> infos;
    HeroSelectionMaster* master = nullptr;

    void SetUp() override {
        UniversalFunction::ResetForTests();
        store = &AddStore(world);
        // Both panels use these same references, so a saved pick can be compared with the template
        // itself and not just by name.
        for (const HeroData& h : Heroes) templates.push_back(HeroTemplate(h.name));
    }
    void TearDown() override { UniversalFunction::ResetForTests(); }

    // Makes one panel with its stand, select buttons and a unit for each hero. The templates must
    // be filled first, since units take them by index.
    Panel BuildPanel(const std::string& key, Vec3 standAt) {
        Panel p;
        p.object = &world.CreateObject(key + "Panel");
        p.anim = p.object->AddComponent<Animator>();
        p.manager = p.object->AddComponent<HeroSelectionManager>();
        // The key decides where a pick is saved: "player" and "enemy" also store a name, any other
        // key stores the character alone.
        p.manager->key = key;
        p.stand = &world.CreateObject(key + "Stand");
        p.stand->transform().SetPosition(standAt);
        // Turned away from the default rotation, so a preview that failed to take over the stand's
        // rotation would be caught.
        p.stand->transform().SetEulerAngles({0, 160, 0});
        p.manager->heroModelPos = &p.stand->transform();
        // The select buttons have no parent, so hiding the panel object does not hide them; the
        // master switches them through its own references.
        p.selectGroup = &world.CreateObject(key + "Select");
        p.selectLocked = &world.CreateObject("Locked", p.selectGroup);
        p.selectActive = &world.CreateObject("Active", p.selectGroup);
        p.manager->selectButtonActive = p.selectActive;
        p.manager->selectButtonLocked = p.selectLocked;
        for (size_t i = 0; i < std::size(Heroes); ++i) {
            SceneObject& button = world.CreateObject(Heroes[i].name, p.object);
            auto* u = button.AddComponent<HeroSelectionUnit>();
            u->hero = templates[i];
            u->selectionHighlight = &world.CreateObject("Highlight", &button);
            // The link goes both ways: the unit reports to the manager, and the manager needs the
            // full list to clear the highlight of the unit picked before.
            u->manager = p.manager;
            u->lockKey = Heroes[i].lockKey;
            u->lockAmount = Heroes[i].lockAmount;
            u->heroName = Heroes[i].name;
            u->heroColor = Heroes[i].color;
            p.units.push_back(u);
            p.manager->selectionUnits.push_back(u);
        }
        return p;
    }

    // Wires up the whole screen before any frame runs, since the master applies its starting panel
    // and info button at start-up. The argument is the index of the info button shown first.
    void Build(int initialInfo = 0) {
        cam = &world.CreateObject("Camera");
        SceneObject& view0 = world.CreateObject("PlayerView");
        view0.transform().SetPosition({0, 2, -6});
        SceneObject& view1 = world.CreateObject("EnemyView");
        // The two views are 20 units apart, so the camera cannot pass the 0.01 position check of
        // one view while still at the other.
        view1.transform().SetPosition({20, 2, -6});
        cam->transform().SetPosition(view0.transform().position());
        master = world.CreateObject("Master").AddComponent<HeroSelectionMaster>();
        player = BuildPanel("player", {0, 0, 0});
        enemy = BuildPanel("enemy", {20, 0, 0});
        back = &world.CreateObject("Back");
        for (int i = 0; i < 3; ++i) infos.push_back(&world.CreateObject("Info" + std::to_string(i)));
        master->cam = cam;
        master->cameraPositions = {&view0.transform(), &view1.transform()};
        master->playerPanel = player.object;
        master->enemyPanel = enemy.object;
        master->playerSelectButton = player.selectGroup;
        master->enemySelectButton = enemy.selectGroup;
        master->backButton = back;
        for (auto* i : infos) master->infoButtons.push_back(i);
        master->initialShowInfoButtonsId = initialInfo;
    }

    std::vector<bool> InfosShown() const {
        std::vector<bool> out;
        for (auto* i : infos) out.push_back(i->activeSelf());
        return out;
    }
};

// Follows one panel from no pick, through a first pick and the same pick again, to another hero.
// The saved value has to be the template, while the preview is a clone with its HeroAI disabled.
TEST_F(HeroSelectionTest, APickStandsAPreviewWithoutItsControllerAndSavesTheTemplate) {
    Build();
    RunFrames(1);
    EXPECT_EQ(player.Highlights(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(player.selectActive->activeSelf());
    EXPECT_FALSE(player.selectLocked->activeSelf());
    EXPECT_EQ(player.manager->preview(), nullptr);

    player.units[0]->Invoke("Select");
    // A Ref turns false once its object is destroyed, which lets the test ask about the old
    // preview after the next pick; a raw pointer would dangle there.
    Ref<SceneObject> first(player.manager->preview());
    ASSERT_TRUE(first);
    EXPECT_NE(first.get(), &templates[0]->root()) << "a clone, not the template";
    EXPECT_EQ(first->transform().parent(), &player.stand->transform());
    EXPECT_LT(glm::distance(first->transform().position(), player.stand->transform().position()), 1e-5f);
    EXPECT_LT(AngleBetween(first->transform().rotation(), player.stand->transform().rotation()), 0.1f);
    // Thirty frames give the controller every chance to start, so finding it not started shows
    // that it was disabled before its first frame.
    RunFrames(30);
    auto* ai = first->GetComponent<HeroAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(ai->started()) << "the preview never gets an enemy controller";
    EXPECT_TRUE(first->GetComponent<Animator>()->IsActiveAndEnabled()) << "it keeps animating";
    EXPECT_TRUE(first->GetComponent<Animator>()->started());

    EXPECT_EQ(player.Highlights(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(player.units[0]->selected());
    EXPECT_TRUE(player.selectActive->activeSelf());
    EXPECT_TRUE(player.selectLocked->activeSelf()) << "the locked look lies under the working button";
    ASSERT_EQ(UniversalFunction::savedChars.count("player"), 1u);
    EXPECT_TRUE(UniversalFunction::savedChars.at("player") == templates[0]);
    EXPECT_EQ(UniversalFunction::playerName, "Vex");
    EXPECT_EQ(UniversalFunction::playerColor, Heroes[0].color);
    EXPECT_TRUE(UniversalFunction::savedChars.count("enemy") == 0);

    // The same hero again: a fresh preview, the same saved pick.
    player.units[0]->Select();
    // Checked without a frame in between: the old preview has to be gone by the time Select
    // returns.
    EXPECT_FALSE(first) << "the old preview is destroyed";
    ASSERT_NE(player.manager->preview(), nullptr);
    EXPECT_TRUE(UniversalFunction::savedChars.at("player") == templates[0]);
    EXPECT_EQ(UniversalFunction::savedChars.size(), 1u);

    player.units[1]->Select();
    EXPECT_EQ(player.Highlights(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(player.units[0]->selected());
    EXPECT_EQ(UniversalFunction::playerName, "Brann");
    RunFrames(1);
    EXPECT_EQ(player.stand->children().size(), 1u) << "one preview on the stand";
}

// A lock affects the select button, not the pick: preview, saved character and name have to be the
// same whether the hero is available or not.
TEST_F(HeroSelectionTest, ALockedHeroIsPreviewedAndSavedButOnlyTheLockedButtonShows) {
    struct Case {
        const char* lockKey;
        int lockAmount;
        int stored;  // -1: never written
        bool available;
    };
    // The hero is available when the stored value is at least the amount: 2 against 3 is locked, 3
    // against 3 is open. An unwritten key counts as 0, enough for an amount of 0 but not for 1.
    // Without a key the amount of 5 is ignored.
    const Case cases[] = {
        {"", 5, -1, true},                         // no lock key: never locked
        {"shore-unlocked-level", 0, -1, true},     // never written reads 0
        {"shore-unlocked-level", 1, -1, false},
        {"shore-unlocked-level", 3, 2, false},
        {"shore-unlocked-level", 3, 3, true},
        {"unlocked-level", 2, 9, true},
    };
    Build();
    RunFrames(1);
    // One unit serves all rows and gets new lock fields between picks, so the lock has to be
    // evaluated at each Select and not once at start-up.
    HeroSelectionUnit* nova = player.units[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.lockKey + "\" amount " + std::to_string(c.lockAmount) +
                     " stored " + std::to_string(c.stored));
        if (c.stored >= 0) store->SetInt(c.lockKey, c.stored);
        else if (*c.lockKey) store->DeleteKey(c.lockKey);
        nova->lockKey = c.lockKey;
        nova->lockAmount = c.lockAmount;
        nova->Select();
        EXPECT_NE(player.manager->preview(), nullptr);
        EXPECT_EQ(player.selectActive->activeSelf(), c.available);
        EXPECT_TRUE(player.selectLocked->activeSelf());
        EXPECT_TRUE(UniversalFunction::savedChars.at("player") == templates[2]);
        EXPECT_EQ(UniversalFunction::playerName, "Nova");
    }
}

TEST_F(HeroSelectionTest, TheEnemyPickLeavesThePlayersDataAlone) {
    Build();
    RunFrames(1);
    player.units[1]->Select();
    // The enemy panel is inactive after start-up, so it is opened before a pick is made on it, as
    // on the real screen.
    master->OpenEnemyPanel();
    RunFrames(1);
    enemy.units[0]->Select();
    EXPECT_EQ(UniversalFunction::enemyName, "Vex");
    EXPECT_TRUE(UniversalFunction::savedChars.at("enemy") == templates[0]);
    EXPECT_TRUE(UniversalFunction::savedChars.at("player") == templates[1]);
    EXPECT_EQ(UniversalFunction::playerName, "Brann");
    EXPECT_EQ(UniversalFunction::playerColor, Heroes[1].color);
    EXPECT_NE(enemy.manager->preview(), nullptr);
    EXPECT_NE(player.manager->preview(), nullptr) << "each panel keeps its own preview";
    EXPECT_EQ(enemy.Highlights(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(player.Highlights(), (std::vector<bool>{false, true, false}));

    // A manager under another key saves only the character.
    enemy.manager->key = "ally";
    // Nova is locked here, as its key was not written, and is still saved under the new key; the
    // names of player and enemy keep their earlier values.
    enemy.units[2]->Select();
    EXPECT_TRUE(UniversalFunction::savedChars.at("ally") == templates[2]);
    EXPECT_EQ(UniversalFunction::enemyName, "Vex");
    EXPECT_EQ(UniversalFunction::playerName, "Brann");
}

// The panel being left stays active for one second to play its exit, then hides. Opening it again
// within that second has to cancel the hide, or it would vanish while in use.
TEST_F(HeroSelectionTest, PanelsSwitchWithASecondOfExitAndTheCameraFollows) {
    Build();
    RunFrames(1);
    EXPECT_FALSE(enemy.object->activeSelf()) << "the screen starts on the player panel";
    EXPECT_EQ(master->panelIndex(), 0);

    master->OpenEnemyPanel();
    EXPECT_EQ(player.anim->TriggerCount("exit"), 1);
    EXPECT_EQ(enemy.anim->TriggerCount("enter"), 1);
    EXPECT_FALSE(player.selectGroup->activeSelf());
    EXPECT_TRUE(enemy.selectGroup->activeSelf());
    EXPECT_TRUE(enemy.object->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(master->panelIndex(), 1);
    // 0.95 s and then 1.05 s after the switch: just before and just after the one-second hide.
    RunFor(0.95f);
    EXPECT_TRUE(player.object->activeSelf()) << "still playing its exit";
    RunFor(0.1f);
    EXPECT_FALSE(player.object->activeSelf());
    // The camera gets two more seconds to travel, and a small distance is allowed because it need
    // not land on the exact position.
    RunFor(2);
    EXPECT_LT(glm::distance(cam->transform().position(), Vec3(20, 2, -6)), 0.01f);

    // Back and forth within the second: the pending hide is cancelled.
    master->OpenPlayerPanel();
    EXPECT_TRUE(player.object->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    // Counting from OpenPlayerPanel at 0: the enemy panel opens at 0.5, which would hide the
    // player panel at 1.5, and the player panel reopens at 1.0, which moves the enemy's hide to
    // 2.0. At 1.7 both are still active, showing that the hide due at 1.5 was dropped; at 2.1 the
    // enemy panel is gone.
    RunFor(0.5f);
    master->OpenEnemyPanel();
    RunFor(0.5f);
    master->OpenPlayerPanel();
    RunFor(0.7f);
    EXPECT_TRUE(player.object->activeSelf()) << "its hide was cancelled";
    EXPECT_TRUE(enemy.object->activeSelf()) << "hidden a second after the last switch";
    RunFor(0.4f);
    EXPECT_FALSE(enemy.object->activeSelf());
    EXPECT_TRUE(player.object->activeSelf());
    EXPECT_TRUE(player.selectGroup->activeSelf());
    EXPECT_FALSE(enemy.selectGroup->activeSelf());
    // The counts cover the whole test. The player panel was opened twice by call, so the start-up
    // on that panel adds no enter trigger of its own.
    EXPECT_EQ(player.anim->TriggerCount("enter"), 2);
    EXPECT_EQ(enemy.anim->TriggerCount("exit"), 2);
    RunFor(2);
    EXPECT_LT(glm::distance(cam->transform().position(), Vec3(0, 2, -6)), 0.01f);
}

TEST_F(HeroSelectionTest, AtMostOneInfoButtonShowsAndAnIdOutsideTheListShowsNone) {
    struct Case {
        int initial;
        std::vector<bool> shown;
    };
    const Case cases[] = {{0, {true, false, false}}, {2, {false, false, true}},
                          {-1, {false, false, false}}, {3, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        // The initial index is applied at start-up, so each row gets a world of its own in place
        // of the fixture's.
        World w(1);
        HeroSelectionMaster* m = w.CreateObject("Master").AddComponent<HeroSelectionMaster>();
        std::vector<SceneObject*> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(&w.CreateObject("Info" + std::to_string(i)));
            m->infoButtons.push_back(buttons.back());
        }
        m->initialShowInfoButtonsId = c.initial;
        // One frame starts the master, which then shows or hides the buttons.
        w.Frame(FrameDt);
        std::vector<bool> shown;
        for (auto* b : buttons) shown.push_back(b->activeSelf());
        EXPECT_EQ(shown, c.shown);
    }

    Build();
    RunFrames(1);
    // The first call goes by method name with an argument, the others directly, so both ways in
    // are covered.
    master->Invoke("ShowInfoButton", OpArg(1));
    EXPECT_EQ(InfosShown(), (std::vector<bool>{false, true, false}));
    master->ShowInfoButton(-4);
    EXPECT_EQ(InfosShown(), (std::vector<bool>{false, false, false}));
    // Button 2 is shown first so that 99 has something to clear; an out-of-range index that was
    // merely ignored would leave it visible.
    master->ShowInfoButton(2);
    master->ShowInfoButton(99);
    EXPECT_EQ(InfosShown(), (std::vector<bool>{false, false, false}));
    master->ShowInfoButton(0);
    master->UnShowInfoButtons();
    EXPECT_EQ(InfosShown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace pa::test
