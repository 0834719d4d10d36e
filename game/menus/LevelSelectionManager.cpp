/*
 * Keeps the shown level's index, from which the camera view, the stored level and the play button
 * follow. The arrows change the index, store it and refresh the button, while the camera catches
 * up in OnUpdate.
 */
#include "game/menus/LevelSelectionManager.h"

#include "engine/core/World.h"
#include "game/flow/ProgressStore.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

namespace {
const std::string CurrentKey = ProgressKeys::CurrentLevel("");
const std::string UnlockedKey = ProgressKeys::UnlockedLevel("");
}  // namespace

void LevelSelectionManager::Describe(TypeBuilder<LevelSelectionManager>& t) {
    t.Field("cam", &LevelSelectionManager::cam);
    t.Field("cameraPositions", &LevelSelectionManager::cameraPositions);
    t.Field("playButton", &LevelSelectionManager::playButton);
    t.Field("maxIndex", &LevelSelectionManager::maxIndex);
    t.Field("smoothTime", &LevelSelectionManager::smoothTime);
    t.Operation("NextArrow", &LevelSelectionManager::NextArrow);
    t.Operation("PrevArrow", &LevelSelectionManager::PrevArrow);
}

void LevelSelectionManager::OnStart() {
    // Used as stored: after the last level of the series was won it lies beyond maxIndex, and
    // the arrows bring it back into the series.
    index = ProgressStore::Read(world(), CurrentKey);
    // Read once, before the first CheckLocked needs it; a later change in the store is not seen
    // here until the next start.
    unlockedIndex = ProgressStore::Read(world(), UnlockedKey);
    CheckLocked();
}

void LevelSelectionManager::OnUpdate() {
    if (cam) glide.Step(world(), cam->transform(), cameraPositions, index, smoothTime);
}

void LevelSelectionManager::NextArrow() {
    // With maxIndex 9, both 9 and a stored 10 step to 0.
    index = index >= maxIndex ? 0 : index + 1;
    // Stored even when the level is locked; only the play button holds it back.
    ProgressStore::Write(world(), CurrentKey, index);
    CheckLocked();
}

void LevelSelectionManager::PrevArrow() {
    // With maxIndex 9, 0 wraps to 9 and a stored 10 steps to 9.
    index = index <= 0 ? maxIndex : index - 1;
    ProgressStore::Write(world(), CurrentKey, index);
    CheckLocked();
}

void LevelSelectionManager::CheckLocked() {
    // The unlocked level itself can be played: with 3 unlocked, 0 to 3 show the button and 4 hides
    // it.
    if (playButton) playButton->SetActive(index <= unlockedIndex);
}

PA_REGISTER_COMPONENT(LevelSelectionManager)

}  // namespace pa::game
