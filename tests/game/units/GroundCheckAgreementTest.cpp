// The queries that run every frame (a unit's ground check, its AI's search for a target) take a
// short way through Bullet. This plays every shipped level and, at every check, asks Bullet's
// contact test the same question the long way round: the answers must be the same.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsImpl.h"
#include "game/ai/HeroAI.h"
#include "game/level/LevelSelector.h"
#include "game/state/UniversalFunction.h"
#include "game/units/OnGroundChecker.h"
#include "support/ShippedScene.h"

namespace pa::test {
namespace {

// What the queries answered before they took the short way: every contact Bullet's contact
// test reports at a distance of zero or less, each collider once, in registration order.
class ContactTestAnswer : public btCollisionWorld::ContactResultCallback {
public:
    ContactTestAnswer(const btCollisionObject& probe, LayerMask mask) : probe_(probe), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_.bits) == 0) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return static_cast<ObjectKind>(o->getUserIndex()) != ObjectKind::None;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        Collider::Handle* c = PhysicsWorld::Impl::ColliderAt(
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(), probeFirst ? index1 : index0);
        if (c && mask_.Contains(c->layer)) found.push_back(c);
        return 0;
    }

    std::vector<Collider::Handle*> found;

private:
    const btCollisionObject& probe_;
    LayerMask mask_;
};

std::vector<Collider*> AskContactTest(PhysicsWorld& physics, btConvexShape& shape, const Vec3& center,
                                      LayerMask mask) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, IdentityRotation));
    ContactTestAnswer answer(probe, mask);
    physics.impl().world.contactTest(&probe, answer);
    auto& found = answer.found;
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    for (Collider::Handle* c : found) out.push_back(c->self);
    return out;
}

std::vector<Collider*> BoxByContactTest(PhysicsWorld& physics, const Vec3& center, const Vec3& half, LayerMask mask) {
    btBoxShape shape(ToBt(half));
    shape.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return AskContactTest(physics, shape, center, mask);
}

std::vector<Collider*> SphereByContactTest(PhysicsWorld& physics, const Vec3& center, float radius, LayerMask mask) {
    btSphereShape shape(radius);
    return AskContactTest(physics, shape, center, mask);
}

struct Tally {
    long grounded = 0, airborne = 0, sightings = 0, blind = 0;
};

// Every level of a campaign scene, in turn, for a few seconds of play.
void PlayEveryLevelComparing(const std::string& scene, float seconds, Tally& tally) {
    nlohmann::json json = ReadShippedScene(scene);
    const auto& selector = LevelSelectorOf(json);
    const size_t levels = selector.at("levelObjects").size();
    const std::string prefix = selector.value("prefix", "");
    ASSERT_GT(levels, 0u);
    ContentLoader content(PA_SOURCE_ASSETS);
    for (size_t level = 0; level < levels; ++level) {
        SCOPED_TRACE(scene + " level " + std::to_string(level));
        World world(1);
        // The autopilot plays the hero: it walks up to crates and barrels and breaks them.
        const PlayServices services = InstallPlayServices(world, {.layers = content.layers(), .autoplay = true});
        PhysicsWorld& physics = services.physics;
        services.store.SetInt(game::ProgressKeys::CurrentLevel(prefix), static_cast<int>(level));
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow(scene);

        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Frame(1.0f / 60);
            physics.SyncTransforms();
            for (auto* check : world.FindActive<game::OnGroundChecker>()) {
                const Vec3 feet = check->transform().position();
                // The unit's own check, and around it where edges and steps are. (Off round
                // numbers: content places blocks on them, and a box that exactly touches a face
                // is a tie that floating point may settle either way.)
                // The tall boxes are the autopilot's looks for walls ahead.
                const Vec3 foot = game::OnGroundChecker::HalfExtents, column(0.3f, 0.625f, 0.3f);
                const struct { Vec3 offset, half; } probes[] = {
                    {Vec3(0), foot}, {Vec3(0, 0.117f, 0), foot}, {Vec3(0, 0.213f, 0), foot},
                    {Vec3(0.613f, 0.071f, 0), foot}, {Vec3(0, -0.31f, 0.617f), foot}, {Vec3(-1.531f, 0.107f, 1.473f), foot},
                    {Vec3(0.713f, 0.975f, 0.009f), column}, {Vec3(-0.011f, 0.975f, -0.717f), column},
                    {Vec3(-1.013f, 0.975f, 0.507f), column}, {Vec3(0.493f, 0.975f, 1.021f), column}};
                for (const auto& probe : probes) {
                    const Vec3 at = feet + probe.offset;
                    const auto expected = BoxByContactTest(physics, at, probe.half, check->hitLayers);
                    ASSERT_EQ(physics.OverlapBox(at, probe.half, check->hitLayers), expected);
                    const bool any = physics.AnyInBox(at, probe.half, check->hitLayers);
                    ASSERT_EQ(any, !expected.empty());
                    ++(any ? tally.grounded : tally.airborne);
                }
            }
            for (auto* ai : world.FindActive<game::HeroAI>()) {
                const Vec3 at = ai->transform().position();
                const auto expected = SphereByContactTest(physics, at, ai->sight, ai->targetLayers);
                ASSERT_EQ(physics.OverlapSphere(at, ai->sight, ai->targetLayers), expected);
                ASSERT_EQ(physics.AnyInSphere(at, ai->sight, ai->targetLayers), !expected.empty());
                ++(expected.empty() ? tally.blind : tally.sightings);
            }
        }
    }
}

TEST(GroundCheckAgreement, ShortQueriesAnswerAsTheContactTestInEveryShippedLevel) {
    Tally tally;
    for (const char* scene : {"level", "campaign-shore", "campaign-ridge", "duel"}) PlayEveryLevelComparing(scene, 8, tally);
    // Both answers came up often enough for the comparison to mean something.
    EXPECT_GT(tally.grounded, 10000);
    EXPECT_GT(tally.airborne, 10000);
    EXPECT_GT(tally.sightings, 1000);
    EXPECT_GT(tally.blind, 1000);
}

}  // namespace
}  // namespace pa::test
