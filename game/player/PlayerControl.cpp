#include "game/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/run/Autoplay.h"
#include "game/ai/HeroAI.h"
#include "game/autopilot/Autopilot.h"
#include "game/player/BarController.h"
#include "game/player/ButtonCooldown.h"
#include "game/player/CameraTag.h"
#include "game/player/EdgeGuard.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/skills/Skill.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
// Full stick deflection turns the unit this many degrees per frame, over the stick's range.
constexpr float StickTurnDivisor = 50;
constexpr float KeyTurnDegrees = 5;
constexpr float FullSpeed = 100;
}  // namespace

void PlayerControl::Describe(TypeBuilder<PlayerControl>& t) {
    t.Field("unitControl", &PlayerControl::unitControl);
    t.Field("skillCooldown", &PlayerControl::skillCooldown);
    t.Field("attackCooldown", &PlayerControl::attackCooldown);
    t.Field("healthBar", &PlayerControl::healthBar);
    t.Field("playerNameText", &PlayerControl::playerNameText);
    t.Field("playerAvatar", &PlayerControl::playerAvatar);
    t.Field("joystick", &PlayerControl::joystick);
    t.Field("receptor", &PlayerControl::receptor);
    t.Field("cameraFollower", &PlayerControl::cameraFollower);
    t.Field("isTargetLocked", &PlayerControl::isTargetLocked);
    t.Field("edgeGuard", &PlayerControl::edgeGuard);
    t.Field("lockSight", &PlayerControl::lockSight);
    t.Field("lockPrefersFoes", &PlayerControl::lockPrefersFoes);
    t.Field("turnWhilePaused", &PlayerControl::turnWhilePaused);
    t.Operation("Attack", &PlayerControl::Attack);
    t.Operation("Skill", &PlayerControl::Skill);
    t.Operation("LockTarget", &PlayerControl::LockTarget);
    t.Operation("UnLockTarget", &PlayerControl::UnLockTarget);
}

void PlayerControl::SetPlayer(SceneObject* player, const std::string& playerName,
                              const Color& playerColor, const SpriteRef& avatar) {
    unitControl = player ? player->GetComponent<UnitController>() : nullptr;
    receptor = player ? player->GetComponent<DamageReceptor>() : nullptr;
    if (cameraFollower) {
        CameraTag* tag = player ? player->GetComponentInChildren<CameraTag>() : nullptr;
        cameraFollower->target = tag ? Ref<Transform>(tag->transform()) : Ref<Transform>();
    }
    if (playerNameText) {
        playerNameText->text = playerName;
        playerNameText->color = playerColor;
    }
    if (playerAvatar) playerAvatar->sprite = avatar;
    lastHealth = receptor ? receptor->maxDurability : 0;
    SetUpLock();
    if (Autoplay::IsOn(world())) HandToAutopilot();
}

void PlayerControl::SetUpLock() {
    // The hero's AI aims while locked; with these set it aims as far as the screen shows and
    // at the foes before the props. Left alone otherwise.
    HeroAI* ai = HeroAIOfUnit();
    if (!ai) return;
    if (lockSight > 0) ai->sight = lockSight;
    if (lockPrefersFoes) ai->preferNearestFoe = true;
}

void PlayerControl::MoveLocked(UnitController& unit, float forward, float side, float percentage) {
    // A wish the guard stops is replaced by none, not left to lapse: the last one still leads
    // towards the edge.
    if (edgeGuard && EdgeGuard::Guard(unit, forward, side) == EdgeGuard::Verdict::Braking)
        percentage = std::max(percentage, FullSpeed);
    unit.MoveTwoAxis(forward, side, percentage);
}

void PlayerControl::HandToAutopilot() {
    // The autopilot plays the unit as a player would, through these controls; the unit's own
    // AI would fight it for the unit, so it rests while the autopilot drives.
    UnitController* unit = unitControl.get();
    if (!unit) return;
    if (HeroAI* ai = HeroAIOfUnit()) ai->SetEnabled(false);
    Autopilot* pilot = unit->object().GetComponent<Autopilot>();
    if (!pilot) pilot = unit->object().AddComponent<Autopilot>();
    pilot->unit = unit;
    pilot->controls = this;
    pilot->newPlayer = Autoplay::AsNewPlayer(world());
}

bool PlayerControl::Piloted() const {
    const UnitController* unit = unitControl.get();
    return unit && unit->object().GetComponent<Autopilot>();
}

float PlayerControl::Divider(float value) { return value != 0 ? value / std::abs(value) : 0; }

void PlayerControl::OnUpdate() {
    UnitController* unit = unitControl.get();
    if (!unit) return;
    const float h = joystick ? joystick->horizontalVirtualAxis() : 0;
    const float v = joystick ? joystick->verticalVirtualAxis() : 0;
    const Input& input = Input::Of(world());

    // Each move command overwrites the wish of the one before it in this frame, so the order
    // decides: A and D cancel the stick's forward wish, W and S come last and restore one.
    if (isTargetLocked) {
        // The stick's direction picks the wish, its deflection the speed cap: up to about
        // 141 % on a diagonal.
        if (h != 0 || v != 0) MoveLocked(*unit, Divider(v), Divider(h), std::sqrt(v * v + h * h));
        if (input.GetKey(Key::A)) MoveLocked(*unit, 0, -1, FullSpeed);
        if (input.GetKey(Key::D)) MoveLocked(*unit, 0, 1, FullSpeed);
    } else {
        if (v != 0) unit->Move(Divider(v), std::abs(v));
        // Turning is an amount per frame, so it follows the frame rate and, unless told
        // otherwise, ignores the pause.
        const bool mayTurn = turnWhilePaused || world().time().timeScale > 0;
        if (h != 0 && mayTurn) unit->Turn(h / StickTurnDivisor);
        if (input.GetKey(Key::A) && mayTurn) unit->Turn(-KeyTurnDegrees);
        if (input.GetKey(Key::D) && mayTurn) unit->Turn(KeyTurnDegrees);
    }
    // W and S keep the sideways wish of the moves above (Move leaves it alone).
    if (isTargetLocked && edgeGuard) {
        const float side = unitControl->stats ? unitControl->stats->sideMove : 0;
        if (input.GetKey(Key::W)) MoveLocked(*unit, 1, side, FullSpeed);
        if (input.GetKey(Key::S)) MoveLocked(*unit, -1, side, FullSpeed);
    } else {
        if (input.GetKey(Key::W)) unit->Move(1, FullSpeed);
        if (input.GetKey(Key::S)) unit->Move(-1, FullSpeed);
    }
    if (input.GetKey(Key::Space)) unit->Jump();
    CheckHealth();
}

void PlayerControl::CheckHealth() {
    if (!receptor) return;
    // Only losses reach the bar: after a heal it keeps its old fill until health falls below
    // what it last showed.
    if (lastHealth > receptor->durability) {
        if (healthBar) healthBar->TakeDamage(*receptor, receptor->durability - lastHealth);
        lastHealth = receptor->durability;
    }
}

void PlayerControl::Attack() {
    UnitController* unit = unitControl.get();
    if (!unit || !unit->Attack()) return;
    if (attackCooldown && unit->stats) attackCooldown->StartCooldown(unit->stats->attackCooldown);
}

void PlayerControl::Skill() {
    UnitController* unit = unitControl.get();
    if (!unit || !unit->Skill()) return;
    if (skillCooldown && unit->attachedSkill) skillCooldown->StartCooldown(unit->attachedSkill->coolDown);
}

HeroAI* PlayerControl::HeroAIOfUnit() const {
    const UnitController* unit = unitControl.get();
    return unit ? unit->object().GetComponent<HeroAI>() : nullptr;
}

void PlayerControl::LockTarget() {
    isTargetLocked = true;
    if (Piloted()) return;
    if (Component* ai = HeroAIOfUnit()) ai->SetEnabled(true);
}

void PlayerControl::UnLockTarget() {
    isTargetLocked = false;
    if (Piloted()) return;
    if (Component* ai = HeroAIOfUnit()) ai->SetEnabled(false);
}

PA_REGISTER_COMPONENT(PlayerControl)

}  // namespace pa::game
