#pragma once

namespace pa {
class Transform;
class World;
}  // namespace pa

namespace pa::game {

struct SlipProfile;
class GroundProbe;
class PlayerControl;
class UnitController;

// The autopilot's tuning, as its content fields set it at the moment.
struct PilotSettings {
    // Enemies nearer than this are fought whatever the errand, and being knocked back and
    // coming on again this near is a fight, not being stuck.
    float threatRadius;
    float guardRadius;  // a protected object's attackers within this of it are fought
    float huntRadius;   // on a hold with nothing to protect, enemies within this are hunted
    float turnRate;     // degrees per second
    const SlipProfile* slips;  // how this player falls short of perfect play
    bool skillTaught;          // false while a new player has not been shown the skill
    bool edgeGuard;            // walks are held back at edges, as the player's locked stick is
};

// What the autopilot's parts work with on one frame: the world, the pilot's own transform
// (read live, so a turn made this frame shows at once), the unit it plays, the ground probe
// and the tuning. It also presses the unit's buttons: through the player's controls while they drive
// this unit, so the HUD's buttons show their refills, and on the unit itself otherwise.
struct PilotFrame {
    World& world;
    Transform& transform;
    UnitController& unit;
    PlayerControl* controls;  // may be null
    const GroundProbe& probe;
    PilotSettings settings;

    // A strike lands on what is this near (centre to the target's nearest surface).
    static constexpr float StrikeReach = 1.45f;

    double Now() const;
    // The facing, in degrees about the vertical.
    float Yaw() const;
    // Strikes if the strike button has refilled; a press on an empty button would do nothing.
    void Strike() const;
    void Skill() const;
};

}  // namespace pa::game
