/*
 * Carries the player's settings between the progress store and the running systems. Load yields a
 * full set in every case, with defaults where there is no store; Save writes the set back, and
 * Apply pushes it to the audio, the cameras and the haptics. Neither Load nor Save applies
 * anything, so a change is felt only after Apply.
 */
#include "game/menus/GameSettings.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/flow/ProgressStore.h"
#include "game/player/SmoothCameraFollow.h"

namespace pa::game {

GameSettings GameSettings::Load(World& world) {
    GameSettings s;
    if (!ProgressStore::Present(world)) return s;
    auto read = [&world](std::string_view key, int fallback) {
        return ProgressStore::Read(world, std::string(key), fallback);
    };
    // Volumes are whole percentages; a stored 150 reads as 100 and a stored -5 as 0.
    s.musicVolume = std::clamp(read(musicVolumeKey, s.musicVolume), 0, 100);
    s.effectsVolume = std::clamp(read(effectsVolumeKey, s.effectsVolume), 0, 100);
    // The store holds whole numbers, so a switch is written as 0 or 1 and anything but 0 reads as
    // on.
    s.calmCamera = read(calmCameraKey, s.calmCamera ? 1 : 0) != 0;
    s.vibration = read(vibrationKey, s.vibration ? 1 : 0) != 0;
    return s;
}

void GameSettings::Save(World& world) const {
    if (!ProgressStore::Present(world)) return;
    ProgressStore::Write(world, std::string(musicVolumeKey), musicVolume);
    ProgressStore::Write(world, std::string(effectsVolumeKey), effectsVolume);
    ProgressStore::Write(world, std::string(calmCameraKey), calmCamera ? 1 : 0);
    ProgressStore::Write(world, std::string(vibrationKey), vibration ? 1 : 0);
}

void GameSettings::Apply(World& world) const {
    if (AudioSystem* audio = world.Service<AudioSystem>()) {
        // From percent to a fraction: 80 becomes 0.8. Apply does not clamp, so values set by hand
        // must already lie within 0 to 100.
        audio->SetMusicVolume(static_cast<float>(musicVolume) / 100.0f);
        audio->SetEffectsVolume(static_cast<float>(effectsVolume) / 100.0f);
    }
    for (SmoothCameraFollow* rig : world.FindActive<SmoothCameraFollow>()) rig->calm = calmCamera;
    if (Haptics* haptics = world.Service<Haptics>()) haptics->SetEnabled(vibration);
}

}  // namespace pa::game
