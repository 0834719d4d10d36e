#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "game/menus/CameraGlide.h"

namespace pa {
class Animator;
}

namespace pa::game {

class HeroSelectionManager;

// The hero selection screen as a whole: switches between the player's panel and the enemy's
// (the leaving panel plays its "exit" for a second before it goes), glides the camera to the
// open panel's stand and shows one info button at a time.
class HeroSelectionMaster : public Component {
public:
    Ref<SceneObject> cam;
    std::vector<Ref<Transform>> cameraPositions;  // 0: the player panel's view, 1: the enemy's
    Ref<SceneObject> playerPanel;
    Ref<SceneObject> enemyPanel;
    Ref<SceneObject> playerSelectButton;
    Ref<SceneObject> enemySelectButton;
    Ref<SceneObject> backButton;  // the enemy panel's, back to the player's
    // The player panel's way out to the main menu, put away while the enemy panel is open so
    // that going back (a tap or Escape) goes one panel back, not out of the screen.
    Ref<SceneObject> menuButton;

private:
    Ref<Animator> playerAnim;
    Ref<Animator> enemyAnim;
    Ref<HeroSelectionManager> playerManager;
    Ref<HeroSelectionManager> enemyManager;

public:
    float smoothTime = 0.3f;

private:
    CameraGlide glide;
    int index = 0;

public:
    std::vector<Ref<SceneObject>> infoButtons;
    int initialShowInfoButtonsId = 0;  // negative: none at start-up

    void OpenEnemyPanel();
    void OpenPlayerPanel();
    void ShowInfoButton(int id);
    void UnShowInfoButtons();

    int panelIndex() const { return index; }

    static void Describe(TypeBuilder<HeroSelectionMaster>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void HidePlayer();
    void HideEnemy();
};

}  // namespace pa::game
