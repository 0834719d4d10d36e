#include "game/autopilot/Errand.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "game/level/BossObjective.h"
#include "game/level/DestroyObjective.h"
#include "game/level/DestroyObjectiveFew.h"
#include "game/level/Goal.h"
#include "game/level/GoalObjective.h"
#include "game/level/LoseCondition.h"
#include "game/skills/RocketSkill.h"
#include "game/skills/ThrowSkill.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
// The hunted target is dropped for another only when that one is this much easier.
constexpr float SwitchRatio = 0.6f;
// Targets are weighed by their distance plus their remaining durability over this: of two at
// the same distance the weaker goes first, and a brute waits until the small fry are down.
constexpr float DurabilityPerMetre = 8;
// A foe that throws or fires from afar hurts while another is being fought: it counts as this
// much nearer.
constexpr float RangedHead = 6;

bool Ranged(const SceneObject& o) {
    const UnitController* unit = o.GetComponent<UnitController>();
    const Skill* skill = unit ? unit->attachedSkill.get() : nullptr;
    return skill && (dynamic_cast<const ThrowSkill*>(skill) || dynamic_cast<const RocketSkill*>(skill));
}

bool Standing(const Ref<DamageReceptor>& r) { return r && !r->isDead && r->object().activeInHierarchy(); }

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

SceneObject* EasiestStanding(const std::vector<Ref<DamageReceptor>>& targets, const Vec3& from,
                             const SceneObject* current) {
    SceneObject* nearest = nullptr;
    float best = 0;
    bool currentStands = false;
    float currentDistance = 0;
    for (const Ref<DamageReceptor>& r : targets) {
        if (!Standing(r)) continue;
        SceneObject& o = r->object();
        const float d = Flat(o.transform().position(), from) + std::fmax(0.0f, r->durability) / DurabilityPerMetre -
                        (Ranged(o) ? RangedHead : 0);
        if (&o == current) {
            currentStands = true;
            currentDistance = d;
        }
        if (!nearest || d < best) {
            nearest = &o;
            best = d;
        }
    }
    if (currentStands && best >= currentDistance * SwitchRatio) return const_cast<SceneObject*>(current);
    return nearest;
}

// What a lose condition on the level's root protects: the target of a lose objective that
// counts damage to it (a tower that must stand). A lose objective that is a clock protects
// nothing one could stand by.
SceneObject* Protected(const GameObjective& objective) {
    const LoseCondition* lose = objective.GetComponent<LoseCondition>();
    if (!lose || !lose->loseObjective) return nullptr;
    const auto* boss = dynamic_cast<const BossObjective*>(lose->loseObjective.get());
    return boss && Standing(boss->target) ? &boss->target->object() : nullptr;
}
}  // namespace

Errand Errand::Read(const GameObjective& objective, const Vec3& from, const SceneObject* current) {
    Errand e;
    if (objective.isFinished) return e;
    if (const auto* goals = dynamic_cast<const GoalObjective*>(&objective)) {
        // In the level's own order: the goals are laid out as a route.
        for (const Ref<Goal>& g : goals->targets) {
            if (!g || g->IsReached()) continue;
            e.kind = Kind::Reach;
            e.target = &g->object();
            return e;
        }
        return e;
    }
    const std::vector<Ref<DamageReceptor>>* targets = nullptr;
    if (const auto* all = dynamic_cast<const DestroyObjective*>(&objective)) targets = &all->targets;
    if (const auto* few = dynamic_cast<const DestroyObjectiveFew*>(&objective)) targets = &few->targets;
    if (targets) {
        if (SceneObject* t = EasiestStanding(*targets, from, current)) {
            e.kind = Kind::Destroy;
            e.target = t;
        }
        return e;
    }
    if (const auto* boss = dynamic_cast<const BossObjective*>(&objective)) {
        if (Standing(boss->target)) {
            e.kind = Kind::Destroy;
            e.target = &boss->target->object();
        }
        return e;
    }
    // A clock to outlast, or a kind this pilot does not know: fight what comes.
    e.kind = Kind::Hold;
    e.guarded = Protected(objective);
    return e;
}

}  // namespace pa::game
