#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pa::game {

// The settings screen's rows: music and effects volume in steps of 10 %, the calm camera and
// vibration switches. Every change is stored and applied at once. Buttons call the operations;
// keys and a gamepad's pad work it too: up and down pick a row (the marker shows which), left
// and right change it, Space or Return flips a switch.
//
// The vibration row shows only where something can vibrate. A changed row's value gets a small
// tick once its save is durable (SaveStatus), never before.
class SettingsPanel : public Component {
public:
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    Ref<Text> calmCameraValue;
    Ref<Text> vibrationValue;  // optional
    Ref<SceneObject> vibrationRow;  // optional: hidden where nothing vibrates
    // The rows in order, for moving between them with keys; the marker sits on the chosen one.
    std::vector<Ref<SceneObject>> rows;
    Ref<SceneObject> focusMarker;  // optional
    // The switches' faces (optional), coloured by their state so that Off does not look like On.
    Ref<Image> calmCameraSwitch;
    Ref<Image> vibrationSwitch;
    Color onColor{0.169f, 0.541f, 0.243f, 1};   // #2b8a3e
    Color offColor{0.318f, 0.349f, 0.392f, 1};  // #515964

    void MusicUp();
    void MusicDown();
    void EffectsUp();
    void EffectsDown();
    void ToggleCalmCamera();
    void ToggleVibration();

    int focusedRow() const { return focus_; }
    // The row whose value shows the "saved" tick now; -1 for none.
    int savedRow() const { return markShown_ ? markedRow_ : -1; }

    static void Describe(TypeBuilder<SettingsPanel>& t);
    void OnEnable() override;
    void OnUpdate() override;

private:
    enum class Row { Music, Effects, CalmCamera, Vibration };
    template <typename Change>
    void ChangeAndApply(Row row, Change change);
    void Refresh();
    bool RowShown(int row) const;
    void MoveFocus(int step);
    void Step(int direction);

    int focus_ = 0;
    int markedRow_ = -1;
    std::uint64_t markTicket_ = 0;
    bool markShown_ = false;
};

}  // namespace pa::game
