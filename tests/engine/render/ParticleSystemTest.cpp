/*
 * Steps a world frame by frame and checks how many particles live, where they are and when they
 * end. The fixture gives each test a fresh object with a particle system, whose fields are set
 * before the first frame because start-up may already play it. The last test compares two separate
 * worlds instead.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class ParticleSystemTest : public WorldFixture {
protected:
    SceneObject& effect = world.CreateObject("Sparks");
    ParticleSystem* ps = effect.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, ABurstStartsAtTheObjectAndDiesAfterItsLifetime) {
    effect.transform().SetPosition(Vec3(3, 1, -2));
    ps->burstCount = 20;
    ps->lifetime = 0.5f;
    ps->startSize = 8;  // in tenths of a world unit
    ps->sizeUnit = 0.1f;
    RunFrames(1);  // start-up plays, the same frame's update moves them
    ASSERT_EQ(ps->particles().size(), 20u);
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.size, 0.8f);
        // One update has run, so no particle can be further out than one frame's travel.
        EXPECT_LT(glm::length(p.position - Vec3(3, 1, -2)), ps->startSpeed * FrameDt + 1e-4f);
    }
    // Stays short of the 0.5 s lifetime even with the first frame added; the next 0.15 s passes
    // it.
    RunFor(0.4f);
    EXPECT_EQ(ps->particles().size(), 20u);
    RunFor(0.15f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndFreezesAtTimeScaleZero) {
    ps->playOnStart = false;
    ps->burstCount = 0;
    ps->rate = 50;
    ps->duration = 1;
    ps->lifetime = 5;
    RunFrames(1);
    EXPECT_TRUE(ps->particles().empty());
    ps->Play();
    // Outlasts the 1 s duration, so 50 per second gives about 50, and none has reached its 5 s
    // lifetime.
    RunFor(1.2f);
    EXPECT_NEAR(static_cast<double>(ps->particles().size()), 50.0, 1.0);
    EXPECT_FALSE(ps->isPlaying());

    auto before = ps->particles().front().position;
    world.time().timeScale = 0;
    RunFrames(10);
    EXPECT_EQ(ps->particles().front().position, before);
}

TEST_F(ParticleSystemTest, LeavesTheGamesRandomSequenceAlone) {
    World quiet(7);
    World busy(7);
    auto* sparks = busy.CreateObject("Sparks").AddComponent<ParticleSystem>();
    sparks->rate = 100;
    sparks->loop = true;
    for (int i = 0; i < 30; ++i) {
        quiet.Frame(FrameDt);
        busy.Frame(FrameDt);
    }
    // Without live particles the equal draws below would prove nothing.
    EXPECT_FALSE(sparks->particles().empty());
    EXPECT_EQ(quiet.random().Range(0, 1000000), busy.random().Range(0, 1000000));
}

}  // namespace
}  // namespace pa::test
