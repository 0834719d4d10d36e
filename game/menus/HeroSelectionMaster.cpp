/*
 * Runs the screen as a two-state switch between the player's panel and the enemy's. Opening one
 * panel triggers both animations, swaps the buttons, shows the new panel at once and leaves the
 * old one to be hidden by a delayed call. The shared `index` is all the camera needs: OnUpdate
 * reads it each frame and glides to that entry of cameraPositions. The info buttons are handled
 * separately from the panels.
 */
#include "game/menus/HeroSelectionMaster.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/menus/HeroSelectionManager.h"

namespace pa::game {

namespace {
// How long the leaving panel plays its "exit" before it is switched off.
constexpr float PanelHideDelay = 1;

// Both helpers skip an empty reference, so a scene may leave out any of these parts.
void SetActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
void Trigger(const Ref<Animator>& anim, const char* name) {
    if (anim) anim->SetTrigger(name);
}
}  // namespace

void HeroSelectionMaster::Describe(TypeBuilder<HeroSelectionMaster>& t) {
    t.Field("cam", &HeroSelectionMaster::cam);
    t.Field("cameraPositions", &HeroSelectionMaster::cameraPositions);
    t.Field("playerPanel", &HeroSelectionMaster::playerPanel);
    t.Field("enemyPanel", &HeroSelectionMaster::enemyPanel);
    t.Field("playerSelectButton", &HeroSelectionMaster::playerSelectButton);
    t.Field("enemySelectButton", &HeroSelectionMaster::enemySelectButton);
    t.Field("backButton", &HeroSelectionMaster::backButton);
    t.Field("menuButton", &HeroSelectionMaster::menuButton);
    t.Field("smoothTime", &HeroSelectionMaster::smoothTime);
    t.Field("infoButtons", &HeroSelectionMaster::infoButtons);
    t.Field("initialShowInfoButtonsId", &HeroSelectionMaster::initialShowInfoButtonsId);
    t.Operation("OpenEnemyPanel", &HeroSelectionMaster::OpenEnemyPanel);
    t.Operation("OpenPlayerPanel", &HeroSelectionMaster::OpenPlayerPanel);
    t.Operation("ShowInfoButton", &HeroSelectionMaster::ShowInfoButton);
    t.Operation("UnShowInfoButtons", &HeroSelectionMaster::UnShowInfoButtons);
    // CallLater and CancelCalls refer to these two by the same strings, so a rename has to change
    // both places.
    t.Operation("HidePlayer", &HeroSelectionMaster::HidePlayer);
    t.Operation("HideEnemy", &HeroSelectionMaster::HideEnemy);
}

// Starts in the state that `index` 0 stands for, with the enemy panel hidden. The animators are
// looked up once and stay empty if their panel is missing, which Trigger accepts.
void HeroSelectionMaster::OnStart() {
    SetActive(enemyPanel, false);
    if (playerPanel) {
        playerManager = playerPanel->GetComponent<HeroSelectionManager>();
        playerAnim = playerPanel->GetComponent<Animator>();
    }
    if (enemyPanel) {
        enemyManager = enemyPanel->GetComponent<HeroSelectionManager>();
        enemyAnim = enemyPanel->GetComponent<Animator>();
    }
    if (initialShowInfoButtonsId < 0) UnShowInfoButtons();
    else ShowInfoButton(initialShowInfoButtonsId);
}

void HeroSelectionMaster::OnUpdate() {
    if (cam) glide.Step(world(), cam->transform(), cameraPositions, index, smoothTime);
}

void HeroSelectionMaster::OpenEnemyPanel() {
    Trigger(playerAnim, "exit");
    Trigger(enemyAnim, "enter");
    SetActive(playerSelectButton, false);
    SetActive(enemySelectButton, true);
    SetActive(enemyPanel, true);
    // Hiding the panel now would cut its "exit" short.
    CallLater("HidePlayer", PanelHideDelay);
    // Going back and forth quickly leaves a hide pending for the panel that is now entering. If
    // the player's panel was opened at 0 s and the enemy's at 0.4 s, HideEnemy would still fire at
    // 1 s and remove the open panel.
    CancelCalls("HideEnemy");
    SetActive(backButton, true);
    SetActive(menuButton, false);
    index = 1;
}

void HeroSelectionMaster::OpenPlayerPanel() {
    Trigger(playerAnim, "enter");
    Trigger(enemyAnim, "exit");
    SetActive(playerSelectButton, true);
    SetActive(enemySelectButton, false);
    SetActive(playerPanel, true);
    CallLater("HideEnemy", PanelHideDelay);
    // The same guard the other way round: a HidePlayer left from OpenEnemyPanel must not hide the
    // panel just opened.
    CancelCalls("HidePlayer");
    SetActive(backButton, false);
    SetActive(menuButton, true);
    index = 0;
}

void HeroSelectionMaster::HidePlayer() { SetActive(playerPanel, false); }

void HeroSelectionMaster::HideEnemy() { SetActive(enemyPanel, false); }

void HeroSelectionMaster::ShowInfoButton(int id) {
    // Clearing the whole list first means the previously shown button need not be remembered.
    UnShowInfoButtons();
    // An id outside the list shows none.
    if (id >= 0 && static_cast<size_t>(id) < infoButtons.size()) SetActive(infoButtons[static_cast<size_t>(id)], true);
}

void HeroSelectionMaster::UnShowInfoButtons() {
    for (const Ref<SceneObject>& button : infoButtons) SetActive(button, false);
}

PA_REGISTER_COMPONENT(HeroSelectionMaster)

}  // namespace pa::game
