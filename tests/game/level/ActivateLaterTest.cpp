#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "game/level/ActivateLater.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::ActivateLater;

// Notes when its object is hidden, shown and started.
class VisibilityProbe : public Component {
public:
    std::vector<std::string> seen;
    void OnEnable() override { seen.push_back("shown"); }
    void OnDisable() override { seen.push_back("hidden"); }
    void OnStart() override { seen.push_back("started"); }
};

class ActivateLaterTest : public WorldFixture {};

TEST_F(ActivateLaterTest, HidesAtStartUpAndRevealsAfterTheActivationTime) {
    struct Case {
        float activationTime;
        int framesBeforeReveal;  // frames after the first one during which the objects stay hidden
    };
    for (Case c : std::vector<Case>{{1.0f, 60}, {0.0f, 0}}) {
        SCOPED_TRACE(c.activationTime);
        World w(1);
        auto* later = w.CreateObject("Trigger").AddComponent<ActivateLater>();
        later->activationTime = c.activationTime;
        SceneObject& a = w.CreateObject("Wave A");
        SceneObject& b = w.CreateObject("Wave B");
        auto* probe = a.AddComponent<VisibilityProbe>();
        SceneObject& gone = w.CreateObject("Removed");
        later->toBeActivated = {a, gone, b};
        w.Destroy(gone);  // a dangling entry is passed over

        w.Frame(FrameDt);  // start-up
        for (int i = 0; i < c.framesBeforeReveal; ++i) {
            EXPECT_FALSE(a.activeSelf());
            EXPECT_FALSE(b.activeSelf());
            w.Frame(FrameDt);
        }
        EXPECT_TRUE(a.activeSelf());
        EXPECT_TRUE(b.activeSelf());
        w.Frame(FrameDt);
        // Hidden before its own start-up, so it starts only once revealed.
        EXPECT_EQ(probe->seen, (std::vector<std::string>{"shown", "hidden", "shown", "started"}));
    }
}

}  // namespace
}  // namespace pa::test
