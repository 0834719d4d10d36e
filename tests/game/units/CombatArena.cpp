/*
 * Provides the stage for the combat tests: a world with a physics service, functions that advance
 * it in fixed frames, and builders for units, props, ground and templates. Units and props are
 * created directly in the world, while templates are separate trees for skills and effects to
 * clone. The world owns what is created in it, so the plain pointers handed out, including those
 * in a UnitRig, hold only as long as the arena and the object do.
 */
#include "CombatArena.h"

#include "engine/render/ParticleSystem.h"
#include "game/units/HitEffect.h"

namespace pa::test {

using namespace pa::game;

CombatArena::CombatArena() {
    // The table is complete before the physics world is built from it. Turning off projectile
    // against projectile lets rockets launched from one point fly on without pushing each other
    // apart.
    LayerTable layers;
    layers.SetName(GroundLayer, "Ground");
    layers.SetName(UnitLayer, "Unit");
    layers.SetName(HitLayer, "Hit");
    layers.SetName(PropLayer, "Prop");
    layers.SetName(BystanderLayer, "Bystander");
    layers.SetName(ProjectileLayer, "Projectile");
    layers.SetCollide(ProjectileLayer, ProjectileLayer, false);
    physics = &world.AddService(std::make_unique<PhysicsWorld>(layers));
}

void CombatArena::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(FrameDt);
}

void CombatArena::RunFor(float seconds) {
    // The small deduction absorbs rounding: 60 frames may add up to a hair under 1 s, which would
    // otherwise cost a 61st frame. Zero or negative seconds run no frame.
    double end = world.time().time + seconds - 1e-6;
    while (world.time().time < end) world.Frame(FrameDt);
}

// A condition that already holds still costs one frame, and with a limit of zero or less it is not
// looked at and the result is false.
bool CombatArena::RunUntil(const std::function<bool()>& done, float limit) {
    double end = world.time().time + limit;
    while (world.time().time < end) {
        world.Frame(FrameDt);
        if (done()) return true;
    }
    return false;
}

SceneObject& CombatArena::Ground() {
    SceneObject& g = world.CreateObject("Ground");
    g.SetLayer(GroundLayer);
    // The box is 1 high and centred at -0.5, which puts its top at Y 0, where a unit placed at
    // height 0 stands.
    g.transform().SetPosition(Vec3(0, -0.5f, 0));
    g.AddComponent<BoxCollider>()->size = Vec3(100, 1, 100);
    return g;
}

UnitRig CombatArena::MakeUnit(const std::string& name, const Vec3& position, float yawDegrees,
                              const UnitOptions& options) {
    UnitRig u;
    u.root = &world.CreateObject(name);
    u.root->SetLayer(options.layer);
    u.root->transform().SetPositionAndRotation(position, EulerDegrees(0, yawDegrees, 0));
    u.body = u.root->AddComponent<RigidBody>();
    u.body->SetMass(options.mass);
    u.body->SetUseGravity(options.gravity);
    // Without this a push could tip the capsule or turn the unit, and with it the facing that hits
    // and launches follow.
    u.body->freezeRotation = true;
    u.capsule = u.root->AddComponent<CapsuleCollider>();
    // Height 2 around a centre 1 above the root spans Y 0 to 2, so the unit's position is at its
    // feet.
    u.capsule->center = Vec3(0, 1, 0);
    u.capsule->radius = 0.5f;
    u.capsule->height = 2;
    u.anim = u.root->AddComponent<Animator>();
    u.stats = u.root->AddComponent<UnitStats>();
    u.stats->targetLayers = options.targetLayers;
    u.controller = u.root->AddComponent<UnitController>();
    u.receptor = u.root->AddComponent<DamageReceptor>();
    u.receptor->maxDurability = options.maxDurability;
    u.receptor->unitControl = Ref<UnitController>(u.controller);

    // The hit volume needs a child because it has a layer of its own. Its 1.5 box centred 1 ahead
    // reaches from 0.25 to 1.75 in front of the unit.
    SceneObject& hit = world.CreateObject(name + "/Hitter", u.root);
    hit.SetLayer(HitLayer);
    hit.transform().SetLocalPosition(Vec3(0, 1, 1));
    u.hitVolume = hit.AddComponent<BoxCollider>();
    u.hitVolume->isTrigger = true;
    u.hitVolume->size = Vec3(1.5f);
    u.hitVolume->SetEnabled(false);
    u.hitter = hit.AddComponent<Hitter>();
    u.hitter->col = Ref<Collider>(u.hitVolume);
    u.hitter->unitControl = Ref<UnitController>(u.controller);

    // The controller and the hitter refer to each other, so this half of the wiring waits until
    // the hitter exists. No skill is attached, so the controller refuses Skill() until a test adds
    // one.
    u.controller->body = Ref<RigidBody>(u.body);
    u.controller->anim = Ref<Animator>(u.anim);
    u.controller->hitter = Ref<Hitter>(u.hitter);
    u.controller->stats = Ref<UnitStats>(u.stats);
    return u;
}

SceneObject& CombatArena::MakeProp(const std::string& name, const Vec3& position, int layer, float mass,
                                   bool withReceptor, bool kinematic) {
    SceneObject& p = world.CreateObject(name);
    p.SetLayer(layer);
    p.transform().SetPosition(position);
    auto* body = p.AddComponent<RigidBody>();
    body->SetMass(mass);
    // Without gravity a prop stays where it was placed, even in an arena with no ground.
    body->SetUseGravity(false);
    if (kinematic) body->SetKinematic(true);
    p.AddComponent<BoxCollider>()->size = Vec3(0.8f);
    if (withReceptor) p.AddComponent<DamageReceptor>();
    return p;
}

// Runs the callback before returning, so it may safely capture the caller's locals by reference.
// The tree can be changed only during that call; afterwards it is handed out as const.
TemplateRef CombatArena::MakeTemplate(const std::string& name,
                                      const std::function<void(ObjectTree&, SceneObject&)>& build) {
    auto t = std::make_shared<Template>();
    t->path = "templates/test/" + name + ".json";
    SceneObject& root = t->tree.Create(name);
    build(t->tree, root);
    return TemplateRef(std::shared_ptr<const Template>(t));
}

TemplateRef CombatArena::EffectTemplate(float duration) {
    return MakeTemplate("Spark", [duration](ObjectTree&, SceneObject& root) {
        auto* par = root.AddComponent<ParticleSystem>();
        auto* effect = root.AddComponent<HitEffect>();
        effect->duration = duration;
        effect->par = Ref<ParticleSystem>(par);
    });
}

}  // namespace pa::test
