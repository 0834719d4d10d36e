#include "game/ai/HeroAI.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/props/Breakable.h"
#include "game/skills/Skill.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float LateStartDelay = 0.1f;  // after the receptor's start-up has replaced its events
constexpr float PatienceTick = 0.1f;
constexpr float StillDistance = 0.001f;
// Waypoints count as reached within this many times the unit's own x scale.
constexpr float ArrivalRadiusPerScale = 8;
constexpr float UnstickTurnRatePerTurnSpeed = 10;  // degrees per second per unit of turnSpeed
constexpr float FoeLookoutInterval = 0.25f;

// Whether the scene's camera shows `point` (in front of it and inside its frame).
bool InView(World& world, const Vec3& point) {
    const auto cameras = world.FindActive<Camera>();
    if (cameras.empty()) return true;
    const UISystem* ui = world.Service<UISystem>();
    const Vec2 screen = ui ? ui->screenSize() : Vec2(16, 9);
    const auto at = cameras.front()->WorldToViewport(point, screen.y > 0 ? screen.x / screen.y : 1.0f);
    return at && at->x >= 0 && at->x <= 1 && at->y >= 0 && at->y <= 1;
}
}  // namespace

void HeroAI::Describe(TypeBuilder<HeroAI>& t) {
    t.Field("mainController", &HeroAI::mainController);
    t.Field("sight", &HeroAI::sight);
    t.Field("attackRange", &HeroAI::attackRange);
    t.Field("skillRange", &HeroAI::skillRange);
    t.Field("patience", &HeroAI::patience);
    t.Field("turnSpeed", &HeroAI::turnSpeed);
    t.Field("targetLayers", &HeroAI::targetLayers);
    t.Field("target", &HeroAI::target);
    t.Field("friendLayers", &HeroAI::friendLayers);
    t.Field("moveTargets", &HeroAI::moveTargets);
    t.Field("permanentMoveTarget", &HeroAI::permanentMoveTarget);
    t.Field("delayedActiveTime", &HeroAI::delayedActiveTime);
    t.Field("willChase", &HeroAI::willChase);
    t.Field("willAttack", &HeroAI::willAttack);
    t.Field("preferNearestFoe", &HeroAI::preferNearestFoe);
    t.Field("foeFirstWithin", &HeroAI::foeFirstWithin);
    t.Operation("LateStart", &HeroAI::LateStart);
    t.Operation("Activate", &HeroAI::Activate);
    t.Operation("PatienceChecker", &HeroAI::PatienceChecker);
    t.Operation("DoneSkilling", &HeroAI::DoneSkilling);
}

void HeroAI::OnStart() {
    patienceCounter = patience;
    CallLater("LateStart", LateStartDelay);
    CallLater("Activate", delayedActiveTime);
}

void HeroAI::LateStart() {
    CallRepeating("PatienceChecker", 0, PatienceTick);
    lastPosition = transform().position();
    if (DamageReceptor* own = GetComponent<DamageReceptor>()) {
        receptor = own;
        // Owned by this component, so a destroyed AI is no longer asked to search.
        own->damagedEvent.AddListener(*this, [this] { FindTarget(); });
    }
}

void HeroAI::Activate() { isActive = true; }

void HeroAI::DoneSkilling() { isSkilling = false; }

void HeroAI::OnUpdate() {
    if (UniversalFunction::isPaused || !isActive || !mainController) return;
    if (!target) {
        // A target found now is first acted on in the next frame.
        FindTarget();
        if (obstacled) FindRandomWay();
        else FollowPath();
        return;
    }
    if (obstacled) FindRandomWay();
    else MoveToTarget(*target);
    AttackTarget();
    CheckTarget();
    if (preferNearestFoe && target && !target->GetComponent<UnitController>()) {
        // A foe stepping up while the hero breaks a crate takes the lock from the crate (and
        // the nearest thing in view is taken again: the crate stays while nothing comes near).
        foeLookout -= world().time().deltaTime;
        if (foeLookout <= 0) {
            foeLookout = FoeLookoutInterval;
            FindPreferredTarget();
        }
    }
}

SceneObject* HeroAI::Candidate(const Collider& c) {
    // The nearest controller at or above the collider: a hit on a unit's child collider
    // selects the unit, and a dead unit's own controller hides any live one above it.
    if (UnitController* unit = c.object().GetComponentInParent<UnitController>(); unit && !unit->IsDead())
        return &unit->object();
    if (Breakable* prop = c.object().GetComponentInParent<Breakable>(); prop && !prop->isBroken)
        return &prop->object();
    return nullptr;
}

void HeroAI::FindTarget() {
    if (preferNearestFoe) {
        FindPreferredTarget();
        return;
    }
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!physics) return;
    // The first qualifying collider in the query's own order, not the nearest one.
    for (Collider* c : physics->OverlapSphere(transform().position(), sight, targetLayers)) {
        if (SceneObject* found = Candidate(*c)) {
            // A corpse's AI goes on searching until it is removed; only the living count.
            if (target.get() != found && mainController && !mainController->IsDead()) Tally(*this, "targetsFound");
            target = found;
            return;
        }
    }
}

void HeroAI::FindPreferredTarget() {
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!physics) return;
    // Ranked: a foe close by before anything, then in view before out of it, then nearer
    // before further. A crate must not take the lock from a scout beside the hero, but a far
    // foe must not take it from the crate being broken either.
    SceneObject* best = nullptr;
    int bestRank = 0;
    float bestDistance = 0;
    for (Collider* c : physics->OverlapSphere(transform().position(), sight, targetLayers)) {
        SceneObject* found = Candidate(*c);
        if (!found) continue;
        const bool foe = found->GetComponent<UnitController>() != nullptr;
        const float d = DistanceTo(*found);
        const int rank = foe && d <= foeFirstWithin ? 0 : InView(world(), found->transform().position()) ? 1 : 2;
        if (best && (rank > bestRank || (rank == bestRank && d >= bestDistance))) continue;
        best = found;
        bestRank = rank;
        bestDistance = d;
    }
    if (!best) return;
    if (target.get() != best && mainController && !mainController->IsDead()) Tally(*this, "targetsFound");
    target = best;
}

float HeroAI::DistanceTo(const SceneObject& other) const {
    return glm::distance(other.transform().position(), transform().position());
}

void HeroAI::FollowPath() {
    if (moveTargets.empty() || moveTargetCounter >= static_cast<int>(moveTargets.size())) {
        // No command: the unit's move wish lapses on its own.
        moveMode = false;
        return;
    }
    const Ref<SceneObject>& waypoint = moveTargets[static_cast<size_t>(moveTargetCounter)];
    // A waypoint that no longer exists counts as reached, so the patrol goes on to the next.
    const bool far = waypoint && DistanceTo(*waypoint) >= ArrivalRadiusPerScale * transform().localScale().x;
    if (far) MoveToTarget(*waypoint);
    else if (!permanentMoveTarget) ++moveTargetCounter;
    moveMode = true;
}

void HeroAI::MoveToTarget(SceneObject& t) {
    mainController->TurnFace(&t.transform(), turnSpeed);
    if (willChase) {
        mainController->Move(1, 100);
        moveMode = true;
    }
}

void HeroAI::AttackTarget() {
    if (!willAttack || !target) return;
    const float d = DistanceTo(*target);
    if (d < skillRange && mainController->Skill()) {
        isSkilling = true;
        // Every skill counts as busy for the same sum, whatever it really does.
        const Skill* skill = mainController->attachedSkill.get();
        CallLater("DoneSkilling", skill ? skill->coreSkillStartTime + skill->coreSkillDuration : 0);
        return;
    }
    if (isSkilling) return;
    if (d < attackRange) mainController->Attack();
}

void HeroAI::CheckTarget() {
    if (!target) return;
    const SceneObject& t = *target;
    // Looked up again when the target changed or what it was found to be has gone.
    if (targetSeen != target || targetUnit.IsDestroyed() || targetProp.IsDestroyed()) {
        targetSeen = target;
        targetUnit = t.GetComponent<UnitController>();
        targetProp = targetUnit ? nullptr : t.GetComponent<Breakable>();
    }
    bool drop = DistanceTo(t) > sight;
    if (const UnitController* unit = targetUnit.get()) {
        drop = drop || unit->IsDead();
    } else if (const Breakable* prop = targetProp.get()) {
        drop = drop || prop->isBroken;
    }
    if (drop) target = nullptr;
}

void HeroAI::PatienceChecker() {
    const Vec3 now = transform().position();
    const float moved = glm::distance(lastPosition, now);
    if (moved < StillDistance && moveMode) {
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.3f", static_cast<double>(moved));
        world().log().Info(object().name + " " + distance);
        patienceCounter += PatienceTick;
        if (patienceCounter >= patience) {
            patienceCounter = patience;
            if (!obstacled) Tally(*this, "unitsStuck");
            obstacled = true;
            randomRotation = static_cast<float>(world().random().Range(-180, 180));
        }
    } else {
        patienceCounter -= PatienceTick;
        if (patienceCounter <= 0) {
            patienceCounter = 0;
            if (obstacled) Tally(*this, "unitsUnstuck");
            obstacled = false;
        }
    }
    lastPosition = now;
}

void HeroAI::FindRandomWay() {
    // The turn below writes the transform directly; a corpse must not spin.
    if (mainController->IsDead()) return;
    mainController->Move(1, 100);
    const float yaw = transform().eulerAngles().y;
    if (std::abs(yaw - randomRotation) <= turnSpeed) return;
    // Always in the direction of the numeric difference, not the shorter way round: a negative
    // goal is never reached and the unit circles until the manoeuvre ends.
    const float step = UnstickTurnRatePerTurnSpeed * turnSpeed * world().time().deltaTime;
    const float newYaw = yaw < randomRotation ? yaw + step : yaw - step;
    // Units stay upright, so the other two angles are zero.
    transform().SetEulerAngles(Vec3(0, newYaw, 0));
    if (target) mainController->Attack();
}

PA_REGISTER_COMPONENT(HeroAI)

}  // namespace pa::game
