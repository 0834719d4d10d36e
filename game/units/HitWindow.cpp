/*
 * Runs a strike on two delayed calls: Arm stores the numbers and schedules OpenWindow, which
 * enables the trigger and schedules CloseWindow. Strike reads the stored damage and ID at the
 * moment of contact, so arming again changes what later contacts deal.
 */
#include "game/units/HitWindow.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/units/AttackID.h"
#include "game/units/DamageReceptor.h"
#include "game/units/HitEffect.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

void HitWindow::Describe(TypeBuilder<HitWindow>& t) {
    t.Field("unitControl", &HitWindow::unitControl);
    t.Field("hitEffect", &HitWindow::hitEffect);
    t.Field("force", &HitWindow::force);
    t.Field("damage", &HitWindow::damage);
    t.Field("duration", &HitWindow::duration);
    t.Field("attackID", &HitWindow::attackID);
    t.Operation("OpenWindow", &HitWindow::OpenWindow);
    t.Operation("CloseWindow", &HitWindow::CloseWindow);
}

void HitWindow::Arm(float hitDamage, float hitForce, float startTime, float windowLength) {
    force = hitForce;
    damage = hitDamage;
    duration = windowLength;
    attackID = DrawAttackID(world().random());
    CallLater("OpenWindow", startTime);
}

void HitWindow::CancelOpening() { CancelCalls("OpenWindow"); }

void HitWindow::OpenWindow() {
    // Enabling the trigger reports what already stands inside it on the next physics step.
    if (Collider* trigger = WindowTrigger()) trigger->SetEnabled(true);
    // A close left from an earlier opening would cut this one short: opened at 0 s for 1 s and
    // again at 0.8 s, the window would shut at 1 s instead of 1.8 s.
    CancelCalls("CloseWindow");
    CallLater("CloseWindow", duration);
}

void HitWindow::CloseWindow() {
    if (Collider* trigger = WindowTrigger()) trigger->SetEnabled(false);
}

void HitWindow::Strike(const Collider& struck, DamageReceptor* receptor, const char* counter) {
    const Vec3 impact = struck.ClosestPointOnBounds(transform().position());
    // A second collider of the same target brings an ID the receptor still holds, so it is refused
    // and neither counted nor shown.
    if (receptor && receptor->TakeDamage(damage, attackID)) {
        TallyHit(*this, counter, unitControl.get());
        GenerateHitEffect(impact);
    }
}

void HitWindow::GenerateHitEffect(const Vec3& position) {
    if (!hitEffect) return;
    SceneObject& root = transform().root()->object();
    SceneObject& effect = world().Clone(hitEffect->root(), position, IdentityRotation, &root);
    if (HitEffect* h = effect.GetComponent<HitEffect>()) h->SetDamage(damage);
}

}  // namespace pa::game
