/*
 * Places one HUD object over the locked target each frame. OnUpdate asks LockedTarget for the lock
 * and its target, falls back on the last marked one through a short gap, projects a point above it
 * to the HUD, moves that point clear of the listed pieces and adds the bob. The marked target and
 * the time it was last really seen carry over between frames, and they alone decide whether a gap
 * is bridged.
 */
#include "game/player/LockMarker.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/ai/HeroAI.h"
#include "game/player/OverheadPoint.h"
#include "game/player/PlayerControl.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"

namespace pa::game {

void LockMarker::Describe(TypeBuilder<LockMarker>& t) {
    t.Field("player", &LockMarker::player);
    t.Field("marker", &LockMarker::marker);
    t.Field("bob", &LockMarker::bob);
    t.Field("holdTime", &LockMarker::holdTime);
    t.Field("keepClearOf", &LockMarker::keepClearOf);
}

namespace {

// A target without a DamageReceptor cannot die, so it stands for as long as it is active.
bool Standing(const SceneObject& target) {
    const DamageReceptor* r = target.GetComponent<DamageReceptor>();
    return target.activeInHierarchy() && !(r && r->isDead);
}

}  // namespace

// The flag matters when there is no target: locked without one lets OnUpdate hold the last mark,
// while not locked drops it at once.
std::pair<bool, SceneObject*> LockMarker::LockedTarget() const {
    const PlayerControl* controls = player ? player.get() : ScenePlayer(world());
    if (!controls || !controls->isTargetLocked) return {false, nullptr};
    const UnitController* unit = controls->unitControl.get();
    // The hero's own AI does the aiming while locked; resting (free, or the autopilot
    // driving), it aims at nothing the player chose.
    const HeroAI* ai = unit ? unit->object().GetComponent<HeroAI>() : nullptr;
    if (!ai || !ai->enabled() || !ai->object().activeInHierarchy()) return {false, nullptr};
    SceneObject* target = ai->target.get();
    return {true, target && Standing(*target) ? target : nullptr};
}

void LockMarker::OnUpdate() {
    SceneObject* shown = marker.get();
    if (!shown) return;
    auto [locked, target] = LockedTarget();
    const double now = world().time().time;
    // Holding does not renew lastSeen_, so a gap cannot prolong itself: last seen at 10.0 with a
    // holdTime of 0.3, the mark is kept at 10.2 and gone by 10.4. A foe that dies loses it at
    // once.
    if (target) {
        lastSeen_ = now;
    } else if (locked && marked_ && Standing(*marked_) && now - lastSeen_ < holdTime) {
        target = marked_.get();
    }
    const auto at = target ? OverheadPoint(world(), *shown, target->transform().position() +
                                                              Vec3(0, OverheadHeight(*target) + 0.5f, 0))
                           : std::nullopt;
    // A target with no point on the HUD is forgotten too, so a later gap has nothing to hold.
    marked_ = at ? Ref<SceneObject>(target) : Ref<SceneObject>();
    shown->SetActive(at.has_value());
    if (!at) return;
    // Game time, so that the marker holds still while the game is paused.
    const Vec2 place = ClearOfTheHud(*shown, *at);
    const float lift = bob * std::sin(static_cast<float>(world().time().time) * 5.0f);
    shown->transform().SetLocalPosition(Vec3(place.x, place.y - lift, 0));
}

Vec2 LockMarker::ClearOfTheHud(const SceneObject& shown, Vec2 at) const {
    const UIRect* rect = shown.GetComponent<UIRect>();
    if (!rect || keepClearOf.empty()) return at;
    const Vec2 screen = UISystem::Of(world()).screenSize();
    // The marker's own box around the point, by its size and pivot (y downwards), with room
    // for its bob.
    const Vec2 size = rect->size;
    const Vec2 pivot = rect->pivot;
    for (const Ref<SceneObject>& piece : keepClearOf) {
        if (!piece || !piece->activeInHierarchy()) continue;
        const auto area = UILayout::RectOf(*piece, screen);
        if (!area) continue;
        const Vec2 min = at - size * pivot - Vec2(0, bob);
        const Vec2 max = min + size + Vec2(0, 2 * bob);
        const bool overlaps = min.x < area->max.x && max.x > area->min.x && min.y < area->max.y && max.y > area->min.y;
        // Puts the top of the box, bob included, exactly on the piece's lower edge: with height
        // 40, pivot y 1, bob 6 and an edge at 100, y becomes 146 and the top 146 - 40 - 6 = 100.
        // Later pieces are tested against the moved point.
        if (overlaps) at.y = area->max.y + size.y * pivot.y + bob;
    }
    return at;
}

PA_REGISTER_COMPONENT(LockMarker)

}  // namespace pa::game
