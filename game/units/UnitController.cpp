#include "game/units/UnitController.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/skills/Skill.h"
#include "game/units/AimAssist.h"
#include "game/units/Hitter.h"
#include "game/units/Tally.h"
#include "game/units/UnitSoundController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
// How long a move command's wish stays live without being repeated.
constexpr float WishLife = 0.1f;
// The animator's parameters, made once rather than as a string per unit and frame.
const std::string IsWalking = "is walking";
const std::string HorizontalSpeed = "horizontal speed";
const std::string VerticalSpeed = "vertical speed";
const std::string OnGround = "on ground";
}  // namespace

void UnitController::Describe(TypeBuilder<UnitController>& t) {
    t.Field("body", &UnitController::body);
    t.Field("anim", &UnitController::anim);
    t.Field("hitter", &UnitController::hitter);
    t.Field("stats", &UnitController::stats);
    t.Field("sounds", &UnitController::sounds);
    t.Field("attachedSkill", &UnitController::attachedSkill);
    t.Field("aimAssist", &UnitController::aimAssist);
    t.Operation("Turn", &UnitController::Turn);
    t.Operation("Jump", &UnitController::Jump);
    t.Operation("Attack", &UnitController::Attack);
    t.Operation("Skill", &UnitController::Skill);
    t.Operation("Dead", &UnitController::Dead);
    t.Operation("CooldownAttack", &UnitController::CooldownAttack);
    t.Operation("ResetMovement", &UnitController::ResetMovement);
}

bool UnitController::IsDead() const { return !stats || stats->isDead; }

void UnitController::SetWish(float forwardDirection, float sideDirection, float maxSpeedPercentage) {
    stats->forwardMove = forwardDirection;
    stats->sideMove = sideDirection;
    stats->curMaxSpeed = stats->maxSpeed * maxSpeedPercentage / 100;
    CancelCalls("ResetMovement");
    CallLater("ResetMovement", WishLife);
}

void UnitController::Move(float direction, float maxSpeedPercentage) {
    if (IsDead()) return;
    // A sideways wish set by MoveTwoAxis lives on as long as Move keeps postponing the reset.
    SetWish(direction, stats->sideMove, maxSpeedPercentage);
}

void UnitController::MoveTwoAxis(float forwardDirection, float sideDirection, float maxSpeedPercentage) {
    if (IsDead()) return;
    SetWish(forwardDirection, sideDirection, maxSpeedPercentage);
}

void UnitController::Turn(float rotation) {
    if (IsDead()) return;
    transform().Rotate(Vec3(0, rotation, 0));
}

void UnitController::TurnFace(const Transform* target, float smooth) {
    if (IsDead() || !target) return;
    Vec3 d = target->position() - transform().position();
    d.y = 0;
    // Straight above or below there is no direction to look along: keep the current facing.
    if (d.x * d.x + d.z * d.z < 1e-12f) return;
    Quat goal = LookRotation(d, axis::Up);
    transform().SetRotation(SlerpClamped(transform().rotation(), goal, world().time().deltaTime * smooth));
}

void UnitController::Jump() {
    if (IsDead() || !stats->onGround || !body) return;
    // Every jump starts from a vertical speed of zero, whatever the unit was doing.
    Vec3 v = body->velocity();
    body->SetVelocity(Vec3(v.x, 0, v.z));
    body->AddForce(axis::Up * stats->jumpForce, ForceMode::Impulse);
}

bool UnitController::Attack() {
    if (IsDead() || !stats->attackReady) return false;
    if (anim) anim->SetTrigger("attack");
    if (aimAssist) aimAssist->Aim();
    if (hitter) hitter->Activate(stats->damage, stats->force, 0.05f, stats->attackCooldown);
    stats->attackReady = false;
    CallLater("CooldownAttack", stats->attackCooldown);
    if (sounds) {
        sounds->PlayAttackEffectSound();
        if (world().random().Range(0, 100) < 50) sounds->PlayAttackVoiceSound();
    }
    Tally(*this, "attacks");
    return true;
}

bool UnitController::Skill() {
    if (IsDead() || !attachedSkill || !attachedSkill->isReady) return false;
    if (anim) anim->SetTrigger("skill");
    attachedSkill->DoSkill();
    if (sounds) sounds->PlaySkillAttackSound();
    return true;
}

void UnitController::Dead() {
    if (stats) stats->isDead = true;
    if (anim) anim->SetBool("is dead", true);
    World& w = world();
    float fadeOutTime = stats ? stats->fadeOutTime : 0;
    // The body drops out of every collision at half the fade, the whole unit goes at its end.
    for (Collider* c : object().GetComponentsInChildren<Collider>()) w.Destroy(*c, fadeOutTime * 0.5f);
    w.Destroy(object(), fadeOutTime);
}

void UnitController::CooldownAttack() {
    if (stats) stats->attackReady = true;
}

void UnitController::ResetMovement() {
    if (!stats) return;
    stats->forwardMove = 0;
    stats->sideMove = 0;
}

void UnitController::OnUpdate() {
    if (!body || !stats) return;
    Vec3 v = body->velocity();
    float hs = std::abs(v.x) + std::abs(v.z);
    float vs = v.y;
    if (!stats->isDead) {
        // No braking: at or above the cap nothing is added, and drag and friction slow the unit.
        if (hs < stats->curMaxSpeed) {
            float dt = world().time().deltaTime;
            body->AddForce(transform().forward() * stats->acceleration * stats->forwardMove * dt * 100.0f,
                           ForceMode::Force);
            body->AddForce(transform().right() * stats->acceleration * stats->sideMove * dt * 100.0f,
                           ForceMode::Force);
        }
        bool idle = stats->forwardMove > -0.1f && stats->forwardMove < 0.1f && stats->sideMove > -0.1f &&
                    stats->sideMove < 0.1f;
        if (anim) anim->SetBool(IsWalking, !idle);
    }
    if (anim) {
        anim->SetFloat(HorizontalSpeed, hs);
        anim->SetFloat(VerticalSpeed, vs);
        anim->SetBool(OnGround, stats->onGround);
    }
}

PA_REGISTER_COMPONENT(UnitController)

}  // namespace pa::game
