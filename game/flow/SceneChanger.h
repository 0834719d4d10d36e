#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Animator;
class UIGroup;
}  // namespace pa

namespace pa::game {

class AdsManager;

// Every move between scenes goes through here, bound to buttons in content. The scene comes
// into view from behind the fade panel; leaving hides the banner, plays the menus' "exit"
// animations, fades the panel back in and only then loads the next scene. In the main menu the
// Escape key quits.
class SceneChanger : public Component {
public:
    bool delayedChange = false;
    std::string target;
    float timeChange = 1;
    Ref<AdsManager> adsLord;  // optional
    Ref<UIGroup> fadePanel;   // optional: without one, scenes change at once
    bool mainMenu = false;
    std::vector<Ref<Animator>> menuAnims;

    void MoveScene(const std::string& targetScene);
    void ExitApp();
    void OpenSite(const std::string& url);

    static void Describe(TypeBuilder<SceneChanger>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string savedScene;

    void ChangeScene();
    void FaderIn();
    void FaderOut();
    void FadeOutAllMenu();
    void Leave(const std::string& scene);
};

}  // namespace pa::game
