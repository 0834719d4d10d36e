#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/player/BarController.h"
#include "game/player/ButtonCooldown.h"
#include "game/player/CameraTag.h"
#include "game/player/PlayerControl.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/skills/Skill.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {

// A skill whose use does nothing but take it out of service for its cool-down.
class IdleSkill : public game::Skill {
public:
    static void Describe(TypeBuilder<IdleSkill>& t) { t.Inherit<game::Skill>(); }

protected:
    void CoreSkill() override {}
};

// A level's player interface on a real canvas, wired as content wires it, and a unit for it
// to drive. The unit has no rigid body: the tests read its commands off its stats (a
// `maxSpeed` of 100 makes the speed cap read as the percentage) and its transform.
struct PlayerScene : UIScene {
    // The unit.
    SceneObject& unit = world.CreateObject("Hero");
    game::UnitStats* stats = unit.AddComponent<game::UnitStats>();
    game::UnitController* controller = unit.AddComponent<game::UnitController>();
    game::DamageReceptor* receptor = unit.AddComponent<game::DamageReceptor>();
    IdleSkill* skill = unit.AddComponent<IdleSkill>();
    SceneObject& head = world.CreateObject("Head", &unit);
    SceneObject& eyes = world.CreateObject("Eyes", &head);

    // The HUD.
    SceneObject& stickBase = Place("Joystick", {0, 1}, {240, 240}, {40, -40});
    Joystick* joystick = stickBase.AddComponent<Joystick>();
    SceneObject& bar = Place("HealthBar", {0, 0}, {300, 30}, {20, 20});
    Image* barImage = bar.AddComponent<Image>();
    game::BarController* healthBar = bar.AddComponent<game::BarController>();
    SceneObject& attackButton = Place("Attack", {1, 1}, {120, 120}, {-40, -40});
    Image* attackImage = attackButton.AddComponent<Image>();
    game::ButtonCooldown* attackRefill = attackButton.AddComponent<game::ButtonCooldown>();
    SceneObject& skillButton = Place("Skill", {1, 1}, {120, 120}, {-180, -40});
    Image* skillImage = skillButton.AddComponent<Image>();
    game::ButtonCooldown* skillRefill = skillButton.AddComponent<game::ButtonCooldown>();
    SceneObject& nameLabel = Place("Name", {0, 0}, {300, 40}, {20, 60});
    Text* nameText = nameLabel.AddComponent<Text>();
    SceneObject& avatarPicture = Place("Avatar", {0, 0}, {64, 64}, {330, 20});
    Image* avatarImage = avatarPicture.AddComponent<Image>();

    SceneObject& rig = world.CreateObject("CameraRig");
    game::SmoothCameraFollow* follow = rig.AddComponent<game::SmoothCameraFollow>();

    SceneObject& controls = world.CreateObject("Controls");
    game::PlayerControl* control = controls.AddComponent<game::PlayerControl>();

    PlayerScene() {
        stats->maxSpeed = 100;
        controller->stats = stats;
        controller->attachedSkill = skill;
        receptor->unitControl = controller;
        head.transform().SetLocalPosition(Vec3(0, 1.5f, -3));
        eyes.AddComponent<game::CameraTag>();
        eyes.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
        eyes.transform().SetLocalEulerAngles(Vec3(15, 0, 0));
        barImage->fillMethod = FillMethod::Horizontal;
        healthBar->barImage = barImage;
        attackRefill->skillImage = attackImage;
        skillRefill->skillImage = skillImage;
        control->skillCooldown = skillRefill;
        control->attackCooldown = attackRefill;
        control->healthBar = healthBar;
        control->playerNameText = nameText;
        control->playerAvatar = avatarImage;
        control->joystick = joystick;
        control->cameraFollower = follow;
    }

    // Whole frames until at least `seconds` more of game time have passed.
    void RunFor(float seconds) {
        const double end = world.time().time + seconds - 1e-6;
        while (world.time().time < end) world.Frame(FrameDt);
    }

    // What the level selection does 0.1 s into the level, after the unit has started up.
    void Assign(const std::string& name = "Vex", Color color = {1, 0.5f, 0, 1}) {
        control->SetPlayer(&unit, name, color, SpriteRef());
    }

    // Holds the on-screen stick at (h, v): x to the right, y upwards.
    void HoldStick(float h, float v) {
        const Vec2 rest = RectOf(stickBase).center();
        if (!joystick->isDragged()) Press(1, rest);
        MoveTo(1, rest + Vec2(h, -v));
    }
};

}  // namespace pa::test
