/*
 * Shows the stored settings as rows of text and switch colours and changes them by button or key.
 * Buttons and the key handling in OnUpdate end in the same operations, which go through
 * ChangeAndApply: load, edit, save, apply, redraw. The panel keeps no copy of the settings, so
 * Refresh reads them from the store each time. What it does keep is the focused row and one
 * pending save mark, which OnUpdate polls until that save is durable.
 */
#include "game/menus/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/store/SaveStatus.h"
#include "game/menus/GameSettings.h"

namespace pa::game {

namespace {

// A reference that is not set is skipped, so a scene may leave out a value text.
void Show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

std::string Percent(int value) { return std::to_string(value) + " %"; }
std::string OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

void SettingsPanel::Describe(TypeBuilder<SettingsPanel>& t) {
    t.Field("musicValue", &SettingsPanel::musicValue);
    t.Field("effectsValue", &SettingsPanel::effectsValue);
    t.Field("calmCameraValue", &SettingsPanel::calmCameraValue);
    t.Field("vibrationValue", &SettingsPanel::vibrationValue);
    t.Field("vibrationRow", &SettingsPanel::vibrationRow);
    t.Field("rows", &SettingsPanel::rows);
    t.Field("focusMarker", &SettingsPanel::focusMarker);
    t.Field("calmCameraSwitch", &SettingsPanel::calmCameraSwitch);
    t.Field("vibrationSwitch", &SettingsPanel::vibrationSwitch);
    t.Field("onColor", &SettingsPanel::onColor);
    t.Field("offColor", &SettingsPanel::offColor);
    t.Operation("MusicUp", &SettingsPanel::MusicUp);
    t.Operation("MusicDown", &SettingsPanel::MusicDown);
    t.Operation("EffectsUp", &SettingsPanel::EffectsUp);
    t.Operation("EffectsDown", &SettingsPanel::EffectsDown);
    t.Operation("ToggleCalmCamera", &SettingsPanel::ToggleCalmCamera);
    t.Operation("ToggleVibration", &SettingsPanel::ToggleVibration);
}

// Loads the settings afresh before the edit, so changes made elsewhere since the last redraw are
// not overwritten.
template <typename Change>
void SettingsPanel::ChangeAndApply(Row row, Change change) {
    World& w = world();
    GameSettings s = GameSettings::Load(w);
    change(s);
    s.Save(w);
    s.Apply(w);
    // Read after Save: a ticket taken earlier could already be durable and tick a value not yet
    // stored.
    const SaveStatus* status = SaveStatus::Of(w);
    // There is one mark for the whole panel, so a new change takes it from the row changed before.
    // Without a SaveStatus it is cleared and no row gets a tick.
    markedRow_ = status ? static_cast<int>(row) : -1;
    markTicket_ = status ? status->committed() : 0;
    markShown_ = false;
    Refresh();
}

void SettingsPanel::MusicUp() {
    // Clamped at the top: with a step of 10, 95 becomes 100, not 105. At the limit the value is
    // still saved and marked.
    ChangeAndApply(Row::Music, [](GameSettings& s) { s.musicVolume = std::min(100, s.musicVolume + GameSettings::volumeStep); });
}
void SettingsPanel::MusicDown() {
    ChangeAndApply(Row::Music, [](GameSettings& s) { s.musicVolume = std::max(0, s.musicVolume - GameSettings::volumeStep); });
}
void SettingsPanel::EffectsUp() {
    ChangeAndApply(Row::Effects, [](GameSettings& s) { s.effectsVolume = std::min(100, s.effectsVolume + GameSettings::volumeStep); });
}
void SettingsPanel::EffectsDown() {
    ChangeAndApply(Row::Effects, [](GameSettings& s) { s.effectsVolume = std::max(0, s.effectsVolume - GameSettings::volumeStep); });
}
void SettingsPanel::ToggleCalmCamera() {
    ChangeAndApply(Row::CalmCamera, [](GameSettings& s) { s.calmCamera = !s.calmCamera; });
}
void SettingsPanel::ToggleVibration() {
    ChangeAndApply(Row::Vibration, [](GameSettings& s) { s.vibration = !s.vibration; });
    // A buzz to feel what was switched on.
    if (Haptics* haptics = world().Service<Haptics>()) haptics->Pulse(world(), 0.15f, 0.6f);
}

// Focus returns to the first row, but a mark from an earlier change is kept and Refresh judges it
// again.
void SettingsPanel::OnEnable() {
    const Haptics* haptics = world().Service<Haptics>();
    if (SceneObject* row = vibrationRow.get()) row->SetActive(haptics && haptics->CanVibrate());
    focus_ = 0;
    Refresh();
}

void SettingsPanel::Refresh() {
    const GameSettings s = GameSettings::Load(world());
    const SaveStatus* status = SaveStatus::Of(world());
    markShown_ = markedRow_ >= 0 && status && status->Durable(markTicket_);
    auto mark = [this](Row row) { return markShown_ && markedRow_ == static_cast<int>(row) ? " \u2713" : ""; };
    Show(musicValue, Percent(s.musicVolume) + mark(Row::Music));
    Show(effectsValue, Percent(s.effectsVolume) + mark(Row::Effects));
    Show(calmCameraValue, OnOff(s.calmCamera) + mark(Row::CalmCamera));
    Show(vibrationValue, OnOff(s.vibration) + mark(Row::Vibration));
    if (Image* face = calmCameraSwitch.get()) face->color = s.calmCamera ? onColor : offColor;
    if (Image* face = vibrationSwitch.get()) face->color = s.vibration ? onColor : offColor;
    SceneObject* marker = focusMarker.get();
    SceneObject* row = focus_ < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(focus_)].get() : nullptr;
    // The local position is copied as it is, so marker and row line up only if their parents share
    // the same space.
    if (marker && row) marker->transform().SetLocalPosition(row->transform().localPosition());
}

// Only the upper bound is checked; callers must pass a row of 0 or more, as MoveFocus does.
bool SettingsPanel::RowShown(int row) const {
    const SceneObject* o = row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].get() : nullptr;
    return o && o->activeSelf();
}

void SettingsPanel::MoveFocus(int step) {
    const int count = static_cast<int>(rows.size());
    // Hidden rows are skipped and the ends do not wrap. With row 3 of four hidden, a step down
    // from 2 tries 3, then stops at 4, and focus stays on 2. The step must not be 0, or a hidden
    // row would loop forever.
    for (int next = focus_ + step; next >= 0 && next < count; next += step) {
        if (!RowShown(next)) continue;
        focus_ = next;
        break;
    }
    Refresh();
}

void SettingsPanel::Step(int direction) {
    // The focus index is read as a Row, so `rows` must be listed in the enum's order. An index
    // past the last value does nothing.
    switch (static_cast<Row>(focus_)) {
        case Row::Music: direction > 0 ? MusicUp() : MusicDown(); break;
        case Row::Effects: direction > 0 ? EffectsUp() : EffectsDown(); break;
        case Row::CalmCamera: ToggleCalmCamera(); break;
        case Row::Vibration: ToggleVibration(); break;
    }
}

void SettingsPanel::OnUpdate() {
    // Polls only while a mark is pending; the Refresh that shows the tick sets markShown_ and ends
    // it.
    if (markedRow_ >= 0 && !markShown_) {
        const SaveStatus* status = SaveStatus::Of(world());
        if (status && status->Durable(markTicket_)) Refresh();
    }
    const Input& in = Input::Of(world());
    // A gamepad's pad arrives as W, A, S, D and its A button as Space (see the window).
    if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::W)) MoveFocus(-1);
    if (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::S)) MoveFocus(1);
    if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A)) Step(-1);
    if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D)) Step(1);
    const bool flip = in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::Return);
    // Volume rows are left out because Step(1) would raise them. Focus has already moved by now,
    // so keys pressed in the same frame act on the new row.
    if (flip && static_cast<Row>(focus_) != Row::Music && static_cast<Row>(focus_) != Row::Effects) Step(1);
}

PA_REGISTER_COMPONENT(SettingsPanel)

}  // namespace pa::game
