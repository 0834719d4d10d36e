/*
 * Runs the hints as a small state machine, moved on once per frame. After the start delay OnUpdate
 * marks the store and shows the first hint; from then on each update refreshes the words for the
 * device in use and asks HintDone about the player's unit. Once a hint counts as done it stays for
 * the hold time, then the next one is shown or the whole run ends. Show restarts both timers, so
 * each hint is timed by itself, and nothing here leaves the Done stage again.
 */
#include "game/player/FirstHints.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/flow/ProgressStore.h"
#include "game/player/OverheadPoint.h"
#include "game/player/PlayerControl.h"
#include "game/skills/Skill.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {

// The values are also the indices into the text lists and are stepped through by adding one, so
// their order must match the lists and the count must match the enum.
constexpr int HintCount = 3;
enum Hint { Move, Attack, UseSkill };

// How far the hero has to walk for the first hint to count as learnt.
constexpr float WalkDistance = 2;

}  // namespace

void FirstHints::Describe(TypeBuilder<FirstHints>& t) {
    t.Field("storeKey", &FirstHints::storeKey);
    t.Field("touchHints", &FirstHints::touchHints);
    t.Field("keysHints", &FirstHints::keysHints);
    t.Field("gamepadHints", &FirstHints::gamepadHints);
    t.Field("startDelay", &FirstHints::startDelay);
    t.Field("holdTime", &FirstHints::holdTime);
    t.Field("giveUpTime", &FirstHints::giveUpTime);
    t.Field("text", &FirstHints::text);
    t.Field("panel", &FirstHints::panel);
}

void FirstHints::OnStart() {
    Hide();
    if (!ProgressStore::Present(world()) || ProgressStore::Read(world(), storeKey, 0) != 0) stage_ = Stage::Done;
}

// Judges only the unit's state in this frame. OnUpdate keeps the first true answer, so walking
// back or a refilled attack does not undo a hint. Without a unit no hint is done.
bool FirstHints::HintDone() const {
    const PlayerControl* controls = ScenePlayer(world());
    const UnitController* unit = controls ? controls->unitControl.get() : nullptr;
    if (!unit) return false;
    switch (shown_) {
        case Move: return glm::distance(unit->transform().position(), startPosition_) >= WalkDistance;
        case Attack: {
            const UnitStats* stats = unit->object().GetComponent<UnitStats>();
            return stats && !stats->attackReady;
        }
        case UseSkill: {
            const Skill* skill = unit->attachedSkill.get();
            // A hero without a skill passes at once; otherwise, with no give-up time, this hint
            // would never end.
            return !skill || !skill->isReady;
        }
        default: return true;
    }
}

void FirstHints::Show(int hint) {
    shown_ = hint;
    clock_ = 0;
    doneFor_ = -1;
    // Forgetting the set forces ShowWords to write: with an unchanged device it would otherwise
    // return early and leave the previous hint's text.
    words_ = nullptr;
    ShowWords();
    if (UIGroup* p = panel.get()) p->alpha = 1;
    if (const PlayerControl* controls = ScenePlayer(world()); controls && controls->unitControl)
        startPosition_ = controls->unitControl->transform().position();
}

void FirstHints::ShowWords() {
    const std::vector<std::string>* words = &touchHints;
    switch (Input::Of(world()).lastDevice()) {
        case InputDevice::Touch: break;
        case InputDevice::Keyboard:
        case InputDevice::Mouse: words = &keysHints; break;
        case InputDevice::Gamepad: words = &gamepadHints; break;
    }
    if (words == words_) return;
    words_ = words;
    const auto at = static_cast<size_t>(shown_);
    // A list with fewer texts than hints gives an empty text, not a read past its end.
    if (Text* t = text.get()) t->text = at < words->size() ? (*words)[at] : "";
}

void FirstHints::Hide() {
    shown_ = -1;
    if (UIGroup* p = panel.get()) p->alpha = 0;
}

void FirstHints::OnUpdate() {
    if (stage_ == Stage::Done) return;
    // A paused level's card takes the screen: the hint steps back until play goes on. An
    // ended level's card (the player's controls are off then) puts the hints away for good.
    const PlayerControl* controls = ScenePlayer(world());
    // Checked only while a hint shows, so controls that are missing or off during the start delay
    // do not end the hints.
    if (shown_ >= 0 && (!controls || !controls->enabled())) {
        Hide();
        stage_ = Stage::Done;
        return;
    }
    if (UIGroup* p = panel.get(); p && shown_ >= 0) p->alpha = world().time().timeScale == 0 ? 0.0f : 1.0f;
    clock_ += world().time().deltaTime;
    if (stage_ == Stage::Waiting) {
        if (clock_ < startDelay) return;
        // Remembered from the moment it shows, so a level left halfway does not start over.
        if (ProgressStore::Present(world())) ProgressStore::Write(world(), storeKey, 1);
        stage_ = Stage::Showing;
        Show(Move);
        return;
    }
    ShowWords();
    // With a giveUpTime of 8, an undone hint is taken as done at 8 s and leaves after holdTime
    // more.
    if (doneFor_ < 0 && (HintDone() || (giveUpTime > 0 && clock_ >= giveUpTime))) doneFor_ = 0;
    if (doneFor_ < 0) return;
    doneFor_ += world().time().deltaTime;
    if (doneFor_ < holdTime) return;
    if (shown_ + 1 < HintCount) {
        Show(shown_ + 1);
    } else {
        Hide();
        stage_ = Stage::Done;
    }
}

PA_REGISTER_COMPONENT(FirstHints)

}  // namespace pa::game
