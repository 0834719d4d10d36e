#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace pa::game {

class BarController;
class ButtonCooldown;
class DamageReceptor;
class HeroAI;
class SmoothCameraFollow;
class UnitController;

// Turns the player's stick, keys and buttons into commands for one unit, and keeps the
// player's part of the HUD (health bar, button refills, name, avatar, camera) on that unit.
//
// Two steering modes. Locked (the default): the stick moves the unit relative to its facing,
// forwards, backwards and sideways, and the unit's own AI turns it towards its target.
// Unlocked: the stick's vertical axis drives forwards and backwards and its horizontal axis
// turns the unit.
class PlayerControl : public Component {
public:
    Ref<UnitController> unitControl;     // set by SetPlayer
    Ref<ButtonCooldown> skillCooldown;   // optional
    Ref<ButtonCooldown> attackCooldown;  // optional
    Ref<BarController> healthBar;
    Ref<Text> playerNameText;
    Ref<Image> playerAvatar;
    Ref<Joystick> joystick;
    Ref<DamageReceptor> receptor;  // set by SetPlayer
    Ref<SmoothCameraFollow> cameraFollower;
    bool isTargetLocked = true;
    // Beside the steering modes, off by default. Locked on, moves that lead off an edge are
    // held back (EdgeGuard); the lock reaches `lockSight` metres (0: the AI's own sight) and
    // takes the nearest foe in view before any prop; and the stick and keys turn the hero
    // while the game is paused unless `turnWhilePaused` is cleared.
    bool edgeGuard = false;
    float lockSight = 0;
    bool lockPrefersFoes = false;
    bool turnWhilePaused = true;

    // Hands the controls a unit: its controller and health, the camera's marker inside it, and
    // the name, colour and avatar to show. Leaves the steering mode and the unit's AI alone,
    // except when the game plays itself: then an Autopilot drives the unit and its AI rests.
    void SetPlayer(SceneObject* player, const std::string& playerName, const Color& playerColor,
                   const SpriteRef& avatar);

    // The on-screen buttons.
    void Attack();
    void Skill();
    void LockTarget();
    void UnLockTarget();

    float LastHealth() const { return lastHealth; }

    static void Describe(TypeBuilder<PlayerControl>& t);
    void OnUpdate() override;

private:
    void CheckHealth();
    static float Divider(float value);
    HeroAI* HeroAIOfUnit() const;
    void HandToAutopilot();
    void SetUpLock();
    // A locked move, guarded against edges when the guard is on.
    void MoveLocked(UnitController& unit, float forward, float side, float percentage);
    bool Piloted() const;

    float lastHealth = 0;
};

}  // namespace pa::game
