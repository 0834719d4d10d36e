#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Button.h"
#include "game/state/UniversalFunction.h"
#include "game/units/UISfxCaller.h"
#include "game/units/UISfxController.h"
#include "support/ParamName.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::UISfxCaller;
using game::UniversalFunction;


struct InterfaceScene {
    const char* scene;
    float settle;  // seconds until the scene's opening panels have come in
};

std::ostream& operator<<(std::ostream& out, const InterfaceScene& s) { return out << s.scene; }

const InterfaceScene Scenes[] = {
    {"main-menu", 1.2f},  {"campaign-selection", 1.2f}, {"level-selection", 1.2f},
    {"hero-selection", 1.2f}, {"level", 5},             {"campaign-shore", 5},
    {"campaign-ridge", 5},    {"duel", 5},              {"settings", 1.2f},
    {"help", 1.2f},
};

// The fighting controls answer with the hero's own sounds, not the interface's.
const std::set<std::string> FightingControls = {"HUD/Controls/Attack", "HUD/Controls/Skill",
                                                "HUD/Controls/Lock", "HUD/Controls/Free"};

std::string PathOf(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Every button of a shipped scene is heard, and only through the scene's UISfxCaller components:
// with the callers cut off from their sound controller the same presses are silent. A press may
// be heard as its own click or thump, or as the swoosh of the panel it brings in.
class InterfaceSounds : public WorldFixture, public ::testing::WithParamInterface<InterfaceScene> {
protected:
    ContentLoader content{PA_SOURCE_ASSETS};
    NullAudioBackend* audio = nullptr;
    bool loadingAllowed = true;

    void SetUp() override {
        UniversalFunction::ResetForTests();
        audio = InstallPlayServices(world, {.layers = content.layers()})
                    .audio.null();
        // Presses lead to other scenes; this one stays for the next press.
        world.SetSceneSource([this](const std::string& name) {
            if (!loadingAllowed) throw std::runtime_error("staying in the scene under test, not " + name);
            return content.LoadScene(name);
        });
    }
    void TearDown() override { UniversalFunction::ResetForTests(); }

    std::vector<std::string> InterfaceClipsHeard() {
        std::vector<std::string> heard;
        for (const AudioRecord& r : audio->records())
            if (r.action == AudioRecord::Action::OneShot && r.clip.rfind("audio/ui/", 0) == 0) heard.push_back(r.clip);
        audio->ClearRecords();
        return heard;
    }

    // Presses the button and lets the frames run in which what it brings in starts to move.
    std::vector<std::string> Press(Button& button) {
        audio->ClearRecords();
        button.onClick.Raise();
        RunFrames(3);
        return InterfaceClipsHeard();
    }
};

TEST_P(InterfaceSounds, EveryButtonIsHeardThroughTheScenesCallers) {
    LogCapture log(world.log());
    world.LoadSceneNow(GetParam().scene);
    RunFor(GetParam().settle);
    loadingAllowed = false;
    EXPECT_FALSE(InterfaceClipsHeard().empty()) << "the scene's panels come in with a swoosh";

    std::vector<Button*> buttons;
    std::vector<UISfxCaller*> callers;
    for (SceneObject* root : world.RootObjects()) {
        for (Button* b : root->GetComponentsInChildren<Button>(true))
            if (!FightingControls.count(PathOf(b->object()))) buttons.push_back(b);
        for (UISfxCaller* c : root->GetComponentsInChildren<UISfxCaller>(true)) callers.push_back(c);
    }
    ASSERT_FALSE(buttons.empty());
    ASSERT_FALSE(callers.empty());

    std::vector<Ref<game::UISfxController>> wired;
    for (UISfxCaller* c : callers) {
        EXPECT_TRUE(c->soundController) << PathOf(c->object()) << " plays through nothing";
        wired.push_back(c->soundController);
        c->soundController = nullptr;
    }
    for (Button* b : buttons)
        EXPECT_TRUE(Press(*b).empty()) << PathOf(b->object()) << " is heard without going through a caller";

    for (size_t i = 0; i < callers.size(); ++i) callers[i]->soundController = wired[i];
    for (Button* b : buttons) EXPECT_FALSE(Press(*b).empty()) << PathOf(b->object()) << " is silent";

    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("animation event"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Scenes, InterfaceSounds, ::testing::ValuesIn(Scenes),
                         [](const ::testing::TestParamInfo<InterfaceScene>& s) { return SceneParamName(s.param.scene); });

}  // namespace
}  // namespace pa::test
