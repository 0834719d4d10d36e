#include "game/flow/SceneChanger.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UIGroup.h"
#include "game/ads/AdsManager.h"

namespace pa::game {

namespace {
// Alpha change per run of a fade; with runs every 0.01 s of game time and at most one run per
// frame, a fade takes about fifty frames.
constexpr float FadeStep = 0.02f;
constexpr float FadeInterval = 0.01f;
}  // namespace

void SceneChanger::Describe(TypeBuilder<SceneChanger>& t) {
    t.Field("delayedChange", &SceneChanger::delayedChange);
    t.Field("target", &SceneChanger::target).NamesScene();
    t.Field("timeChange", &SceneChanger::timeChange);
    t.Field("adsLord", &SceneChanger::adsLord);
    t.Field("fadePanel", &SceneChanger::fadePanel);
    t.Field("mainMenu", &SceneChanger::mainMenu);
    t.Field("menuAnims", &SceneChanger::menuAnims);
    t.Operation("MoveScene", &SceneChanger::MoveScene).NamesScene();
    t.Operation("ExitApp", &SceneChanger::ExitApp);
    t.Operation("OpenSite", &SceneChanger::OpenSite);
    t.Operation("ChangeScene", &SceneChanger::ChangeScene);
    t.Operation("FaderIn", &SceneChanger::FaderIn);
    t.Operation("FaderOut", &SceneChanger::FaderOut);
}

void SceneChanger::OnStart() {
    if (fadePanel) {
        // The first step runs after start-up, so the fade starts from opaque.
        CallRepeating("FaderOut", 0, FadeInterval);
        fadePanel->object().SetActive(true);
        fadePanel->alpha = 1;
        // The fade goes a step a frame, so on a slow phone it lasts seconds; the buttons
        // showing through it take taps meanwhile instead of ignoring them.
        fadePanel->blocksRaycasts = false;
    }
    if (delayedChange) CallLater("ChangeScene", timeChange);
}

void SceneChanger::OnUpdate() {
    if (mainMenu && Input::Of(world()).GetKeyDown(Key::Escape)) world().Quit();
}

void SceneChanger::MoveScene(const std::string& targetScene) {
    if (adsLord) adsLord->HideBanner();
    FadeOutAllMenu();
    if (!fadePanel) {
        world().LoadScene(targetScene);
        return;
    }
    // A fade-out still running ends at its next step, since the alpha is now 0; a second
    // change before the load adds a second fade-in beside the first and names the scene anew.
    CallRepeating("FaderIn", 0, FadeInterval);
    fadePanel->object().SetActive(true);
    fadePanel->alpha = 0;
    // On the way out nothing more is tapped: the next scene is already chosen.
    fadePanel->blocksRaycasts = true;
    savedScene = targetScene;
}

void SceneChanger::ExitApp() { world().Quit(); }

void SceneChanger::OpenSite(const std::string& url) { LinkOpener::Of(world()).Open(world(), url); }

void SceneChanger::ChangeScene() { MoveScene(target); }

void SceneChanger::FaderIn() {
    if (!fadePanel) {
        // The panel went away mid-fade: the change was asked for, so it still happens.
        CancelCalls("FaderIn");
        Leave(savedScene);
        return;
    }
    fadePanel->alpha += FadeStep;
    if (fadePanel->alpha >= 1) {
        fadePanel->alpha = 1;
        CancelCalls("FaderIn");
        Leave(savedScene);
    }
}

void SceneChanger::Leave(const std::string& scene) {
    // Hidden once more on the way out: the banner may have been shown again during the fade
    // (the ad manager's first show, a second after the scene opened), and a banner of this
    // scene left showing would stay over the next one, which only hides its own.
    if (adsLord) adsLord->HideBanner();
    world().LoadScene(scene);
}

void SceneChanger::FaderOut() {
    if (!fadePanel) {
        CancelCalls("FaderOut");
        return;
    }
    fadePanel->alpha -= FadeStep;
    if (fadePanel->alpha <= 0) {
        fadePanel->alpha = 0;
        fadePanel->object().SetActive(false);
        CancelCalls("FaderOut");
    }
}

void SceneChanger::FadeOutAllMenu() {
    for (const Ref<Animator>& anim : menuAnims)
        if (anim) anim->SetTrigger("exit");
}

PA_REGISTER_COMPONENT(SceneChanger)

}  // namespace pa::game
