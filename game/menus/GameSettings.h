#pragma once

#include <string_view>

namespace pa {
class World;
}

namespace pa::game {

// The player's settings, kept in the persistent store beside the progress and applied to the
// running world: the music and effects volumes to the sound buses, the calm camera to every
// camera rig, vibration to the haptics. A world without a store plays with the defaults.
struct GameSettings {
    static constexpr std::string_view musicVolumeKey = "settings-music-volume";      // percent
    static constexpr std::string_view effectsVolumeKey = "settings-effects-volume";  // percent
    static constexpr std::string_view calmCameraKey = "settings-calm-camera";        // 0 or 1
    static constexpr std::string_view vibrationKey = "settings-vibration";           // 0 or 1
    static constexpr int volumeStep = 10;

    int musicVolume = 100;
    int effectsVolume = 100;
    bool calmCamera = true;
    bool vibration = true;

    // What the store holds; a value out of range (a hand-edited store) reads as the nearest
    // valid one.
    static GameSettings Load(World& world);
    void Save(World& world) const;
    void Apply(World& world) const;
};

}  // namespace pa::game
