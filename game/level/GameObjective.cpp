/*
 * Keeps an objective's count and announces it through two events. A derived kind wires itself up
 * in SetEvents, called by name half a second after start-up, and then feeds AddProgress or
 * SetProgress. Both end in RefreshProgress, which rebuilds the text before it raises anything, so
 * listeners read a current one.
 */
#include "game/level/GameObjective.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa::game {

namespace {
constexpr float SetUpDelay = 0.5f;
}  // namespace

void GameObjective::Describe(TypeBuilder<GameObjective>& t) {
    t.Field("levelName", &GameObjective::levelName);
    t.Field("objectiveInfo", &GameObjective::objectiveInfo);
    t.Field("isFinished", &GameObjective::isFinished);
    t.Field("progress", &GameObjective::progress);
    t.Field("maxProgress", &GameObjective::maxProgress);
    t.Field("refreshProgress", &GameObjective::refreshProgress);
    t.Field("levelFinished", &GameObjective::levelFinished);
    t.Field("progressName", &GameObjective::progressName);
    t.Field("progressInfo", &GameObjective::progressInfo);
    // A pointer to a virtual method, so the delayed call by name runs the derived kind's own
    // set-up.
    t.Operation("SetEvents", &GameObjective::SetEvents);
}

void GameObjective::OnStart() { CallLater("SetEvents", SetUpDelay); }

void GameObjective::AddProgress(int prog) {
    progress += prog;
    RefreshProgress();
}

void GameObjective::SetProgress(int prog) {
    progress = prog;
    RefreshProgress();
}

// The test is >=, so a step that jumps past the maximum still finishes; with a maximum of 0, a
// first step to 1 does.
void GameObjective::RefreshProgress() {
    RenewProgressInfo();
    if (Trace* trace = Trace::Of(world()))
        trace->Write("level.progress", {{"objective", Trace::PathOf(object())}, {"progress", progress},
                                        {"max", maxProgress}, {"info", progressInfo}});
    // The finishing step tells `levelFinished` first; every step, that one too, tells the HUD.
    if (progress >= maxProgress) ObjectiveCompleted();
    refreshProgress.Raise();
}

void GameObjective::ObjectiveCompleted() {
    // Counting may go on past the maximum. The flag is set before the event, so a listener that
    // adds progress cannot raise it again.
    if (isFinished) return;
    isFinished = true;
    levelFinished.Raise();
}

void GameObjective::ShowFirstProgress() {
    RenewProgressInfo();
    refreshProgress.Raise();
}

std::string GameObjective::Fraction(int count, int maximum) {
    return std::to_string(count) + "/" + std::to_string(maximum);
}

int GameObjective::Truncate(float value) {
    if (std::isnan(value)) return 0;
    // Beyond the int range a cast would be undefined; a boss that large reads as the limit.
    constexpr float Lowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float Beyond = -Lowest;  // 2^31, the first float past the largest int
    if (value <= Lowest) return std::numeric_limits<int>::min();
    if (value >= Beyond) return std::numeric_limits<int>::max();
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

}  // namespace pa::game
