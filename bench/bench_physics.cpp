// The cost of our physics layer on top of Bullet's own step: N capsule units walking on a
// ground, each with a hit volume (a trigger carried by its body) and one sight query a frame,
// once through our components and once through raw Bullet with the same bodies, the same pair
// filter and Bullet's own contact test for the query.
//
//   BM_PhysicsLayer/N     one frame through RigidBody, colliders and PhysicsWorld
//   BM_RawBullet/N        the same frame written directly against Bullet
//   BM_LayerOverhead/N    both in turn; the "ratio" counter is ours / raw

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace pa;

constexpr float Step = 0.02f;
constexpr float Spacing = 2.5f;
constexpr float UnitMass = 1;
constexpr float Push = 30;  // newtons, about what a unit controller adds each frame
constexpr float Sight = 3;
// Frames run inside both constructors, before any timing: 50 steps of 0.02 make one simulated
// second, in which the units land from their 0.05 drop and pick up speed.
constexpr int Warmup = 50;
constexpr float CapsuleCentre = 0.9f;
constexpr int GroundLayer = 1, UnitLayer = 2, HitLayer = 5;

// Places unit i on a square grid around the origin, row by row. For n = 50 the side is ceil(7.07)
// = 8, so unit 0 stands at x = z = (0 - 4) * 2.5 = -10 and unit 49 (column 1, row 6) at x = -7.5,
// z = 5.
Vec3 Spawn(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return {(static_cast<float>(i % side) - side / 2.0f) * Spacing, 0.05f,
            (static_cast<float>(i / side) - side / 2.0f) * Spacing};
}

// Each unit wanders on its own slowly turning heading.
Vec3 Wish(int i, int frame) {
    // Depends only on the unit and the frame number, so both scenes get identical forces. The
    // force keeps the size Push and turns 0.05 radians a frame, a full circle in about 126 frames.
    const float a = static_cast<float>(i) * 0.7f + static_cast<float>(frame) * 0.05f;
    return {std::sin(a) * Push, 0, std::cos(a) * Push};
}

LayerTable Layers() {
    LayerTable t;
    t.SetName(GroundLayer, "Ground");
    t.SetName(UnitLayer, "Unit");
    t.SetName(HitLayer, "Hit");
    // Hit volumes ignore the ground and one another, which leaves unit capsules as the only thing
    // they can meet here. RawScene builds its Bullet masks from this same table, so a change
    // reaches both scenes.
    t.SetCollide(HitLayer, GroundLayer, false);
    t.SetCollide(HitLayer, HitLayer, false);
    return t;
}

class CountingHitter : public Component {
public:
    // Not owned and not checked before use: OurScene must set it before the first step can report
    // an entry.
    long long* hits = nullptr;
    void OnTriggerEntry(Collider&) override { ++*hits; }
};

class OurScene {
public:
    explicit OurScene(int n) {
        physics_ = &world_.AddService(std::make_unique<PhysicsWorld>(Layers()));
        SceneObject& ground = world_.CreateObject("Ground");
        ground.SetLayer(GroundLayer);
        ground.transform().SetPosition(Vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>()->size = Vec3(400, 1, 400);
        for (int i = 0; i < n; ++i) {
            SceneObject& unit = world_.CreateObject("Unit");
            unit.SetLayer(UnitLayer);
            unit.transform().SetPosition(Spawn(i, n));
            auto* capsule = unit.AddComponent<CapsuleCollider>();
            capsule->radius = 0.4f;
            capsule->height = 1.8f;
            capsule->center = Vec3(0, CapsuleCentre, 0);
            auto* body = unit.AddComponent<RigidBody>();
            body->mass = UnitMass;
            body->drag = 0.5f;
            body->freezeRotation = true;
            SceneObject& hitter = world_.CreateObject("Hitter", &unit);
            hitter.SetLayer(HitLayer);
            hitter.transform().SetLocalPosition(Vec3(0, 1, 0.8f));
            auto* volume = hitter.AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->size = Vec3(0.8f);
            hitter.AddComponent<CountingHitter>()->hits = &hits;
            bodies_.push_back(body);
        }
        for (int f = 0; f < Warmup; ++f) Frame();
    }

    void Frame() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            RigidBody* b = bodies_[i];
            b->AddForce(Wish(static_cast<int>(i), frame_));
            found += physics_->OverlapSphere(b->transform().position(), Sight,
                                             LayerMask::Of(UnitLayer)).size();
        }
        // Steps the service directly instead of calling world_.Frame, so the rest of the frame
        // loop stays out of the measurement. The queries above therefore see positions from the
        // previous step.
        physics_->FixedStep(world_, Step);
        ++frame_;
    }

    long long hits = 0;
    size_t found = 0;

private:
    World world_{1};
    PhysicsWorld* physics_ = nullptr;
    std::vector<RigidBody*> bodies_;
    int frame_ = 0;
};

// Bullet meets every pair whose groups and masks agree; our layer also leaves out a body's own
// colliders against each other (a unit's hit volume inside its own capsule). The raw scene
// filters the same way, so that both ask Bullet's narrow phase about the same pairs.
class OwnPartsApart : public btOverlapFilterCallback {
public:
    // Group and mask must agree in both directions, then two parts with the same carrier are
    // rejected. The ground has no user pointer, so its carrier is null and it meets every unit the
    // masks allow.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        return CarrierOf(p0) == nullptr || CarrierOf(p0) != CarrierOf(p1);
    }

private:
    // A body carries itself; a hit volume's user pointer is the body that carries it.
    static const void* CarrierOf(const btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer();
    }
};

class RawScene {
public:
    explicit RawScene(int n) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        const LayerTable layers = Layers();
        auto group = [](int layer) { return static_cast<int>(1u << layer); };
        auto mask = [&](int layer) { return static_cast<int>(layers.CollisionMask(layer).bits); };

        groundShape_ = std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200));
        ground_.setCollisionShape(groundShape_.get());
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // Bullet skips a pair for inactivity only if both sides are inactive, so a sleeping ground
        // still collides with the units, which Frame keeps awake.
        ground_.setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&ground_, group(GroundLayer), mask(GroundLayer));

        // Bullet's capsule height is the cylinder part alone: 1.8 in total less two 0.4 caps is
        // 1.0. Box shapes take half extents, so 0.4 makes the 0.8 cube.
        capsule_ = std::make_unique<btCapsuleShape>(0.4f, 1.0f);
        volume_ = std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f));
        for (int i = 0; i < n; ++i) {
            Unit u;
            // The body sits at the capsule's centre, 0.9 above the feet.
            btVector3 inertia;
            capsule_->calculateLocalInertia(UnitMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(UnitMass, nullptr, capsule_.get(), inertia);
            const Vec3 p = Spawn(i, n);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + CapsuleCentre, p.z));
            info.m_linearDamping = 0.5f;
            u.body = std::make_unique<btRigidBody>(info);
            u.body->setAngularFactor(0);
            // Set before the objects are added, because OwnPartsApart reads it as the broadphase
            // forms pairs. The body is on the heap, so this address stays valid when u is moved
            // into units_.
            u.body->setUserPointer(u.body.get());
            world_.addRigidBody(u.body.get(), group(UnitLayer), mask(UnitLayer));
            u.volume = std::make_unique<btCollisionObject>();
            u.volume->setUserPointer(u.body.get());
            u.volume->setCollisionShape(volume_.get());
            // Detects contacts without pushing anything, like isTrigger. Being static, it does not
            // follow the body, so Frame has to move it.
            u.volume->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            u.volume->setWorldTransform(u.body->getWorldTransform() * HitterOffset());
            world_.addCollisionObject(u.volume.get(), group(HitLayer), mask(HitLayer));
            units_.push_back(std::move(u));
        }
        probeShape_ = std::make_unique<btSphereShape>(Sight);
        probe_.setCollisionShape(probeShape_.get());
        for (int f = 0; f < Warmup; ++f) Frame();
    }

    // units_ and ground_ are declared after world_ and so are destroyed before it. They have to be
    // taken out here, or world_'s destructor would reach objects that no longer exist.
    ~RawScene() {
        for (Unit& u : units_) {
            world_.removeCollisionObject(u.volume.get());
            world_.removeRigidBody(u.body.get());
        }
        world_.removeCollisionObject(&ground_);
    }

    void Frame() {
        struct Count : btCollisionWorld::ContactResultCallback {
            size_t n = 0;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet may also report points across a small gap, with a positive distance;
                // those are not overlaps. n counts contact points, so found need not equal the
                // total of OverlapSphere results in OurScene.
                if (cp.getDistance() <= 0) ++n;
                return 0;
            }
        };
        for (size_t i = 0; i < units_.size(); ++i) {
            btRigidBody& b = *units_[i].body;
            const Vec3 w = Wish(static_cast<int>(i), frame_);
            b.applyCentralForce(btVector3(w.x, w.y, w.z));
            // A body that has gone to sleep is not integrated, so the push would not move it; true
            // forces it awake.
            b.activate(true);
            probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), b.getWorldTransform().getOrigin()));
            Count count;
            count.m_collisionFilterMask = static_cast<int>(1u << UnitLayer);
            world_.contactTest(&probe_, count);
            found += count.n;
        }
        // With 0 as the sub-step limit Bullet advances by exactly one step of the given time, with
        // no accumulation or interpolation.
        world_.stepSimulation(Step, 0, Step);
        // Comes after the step, so the volumes sit at the bodies' new places when the next step
        // looks for pairs.
        for (Unit& u : units_) u.volume->setWorldTransform(u.body->getWorldTransform() * HitterOffset());
        ++frame_;
    }

    size_t found = 0;

private:
    static btTransform HitterOffset() {
        // Relative to the capsule's centre: 1 above the feet is 1 - 0.9 = 0.1 above the centre.
        return btTransform(btQuaternion::getIdentity(), btVector3(0, 1 - CapsuleCentre, 0.8f));
    }
    struct Unit {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionObject> volume;
    };
    // Declaration order matters: world_ holds pointers to the Bullet parts above it, and the pair
    // cache in broadphase_ points to filter_, so each is built before its user and destroyed after
    // it.
    OwnPartsApart filter_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unique_ptr<btBoxShape> groundShape_;
    std::unique_ptr<btCapsuleShape> capsule_;
    std::unique_ptr<btBoxShape> volume_;
    std::unique_ptr<btSphereShape> probeShape_;
    btCollisionObject ground_;
    btCollisionObject probe_;
    std::vector<Unit> units_;
    int frame_ = 0;
};

void BM_PhysicsLayer(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.found);
    // A total since construction, warm-up included, not a figure per frame.
    state.counters["hits"] = static_cast<double>(scene.hits);
}

void BM_RawBullet(benchmark::State& state) {
    RawScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.found);
}

// Both scenes in turn, frame by frame, so that a noisy machine slows both alike.
void BM_LayerOverhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    OurScene ours(n);
    RawScene raw(n);
    Clock::duration oursTime{}, rawTime{};
    for (auto _ : state) {
        // t1 closes our frame and opens Bullet's, so three readings time both. The benchmark's own
        // time covers the pair together; the split is in the counters.
        auto t0 = Clock::now();
        ours.Frame();
        auto t1 = Clock::now();
        raw.Frame();
        auto t2 = Clock::now();
        oursTime += t1 - t0;
        rawTime += t2 - t1;
    }
    benchmark::DoNotOptimize(ours.found);
    benchmark::DoNotOptimize(raw.found);
    const double frames = static_cast<double>(state.iterations());
    const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / frames;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / frames;
    state.counters["ours_us"] = oursUs;
    state.counters["bullet_us"] = rawUs;
    // Above 1, our layer costs more: 300 us against 200 us gives 1.5.
    state.counters["ratio"] = oursUs / rawUs;
}

}  // namespace

// The grid sides are 8, 15 and 29 units; the largest spans 28 * 2.5 = 70, well inside the 400-wide
// ground.
BENCHMARK(BM_PhysicsLayer)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerOverhead)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
