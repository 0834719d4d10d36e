/*
 * Turns a tap on a hero button into a preview, a choice of select buttons and a saved pick. Select
 * runs the whole path: it clears the highlights, swaps the preview model, checks the lock and
 * hands the pick on under the panel's key. The model it spawned is the only state kept between
 * picks.
 */
#include "game/menus/HeroSelectionManager.h"

#include "engine/core/World.h"
#include "game/ai/HeroAI.h"
#include "game/flow/ProgressStore.h"
#include "game/menus/HeroSelectionUnit.h"
#include "game/menus/LockedNudge.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

void HeroSelectionManager::Describe(TypeBuilder<HeroSelectionManager>& t) {
    t.Field("selectionUnits", &HeroSelectionManager::selectionUnits);
    t.Field("heroModelPos", &HeroSelectionManager::heroModelPos);
    t.Field("selectButtonActive", &HeroSelectionManager::selectButtonActive);
    t.Field("selectButtonLocked", &HeroSelectionManager::selectButtonLocked);
    t.Field("key", &HeroSelectionManager::key);
}

// The panel opens with no pick, so both select buttons stay hidden until Select runs.
void HeroSelectionManager::OnStart() {
    UnSelectAll();
    if (selectButtonActive) selectButtonActive->SetActive(false);
    if (selectButtonLocked) selectButtonLocked->SetActive(false);
}

void HeroSelectionManager::Select(HeroSelectionUnit& selected) {
    // This clears the picked button too and nothing below highlights it again, so its highlight
    // has to be set after this call.
    UnSelectAll();
    if (spawnedModel) world().Destroy(*spawnedModel);
    // Emptied at once, so that a pick that cannot be previewed leaves preview() with nothing.
    spawnedModel = nullptr;
    if (selected.hero && heroModelPos) {
        SceneObject& model = world().Clone(selected.hero->root(), heroModelPos->position(),
                                           heroModelPos->rotation(), &heroModelPos->object());
        spawnedModel = model;
        // The preview stands on its own: no enemy controller, while its animation runs on.
        if (auto* ai = model.GetComponent<HeroAI>()) ai->SetEnabled(false);
    } else {
        world().log().Warning(selected.object().name + ": no preview, " +
                              (selected.hero ? "the panel has no heroModelPos" : "the button has no hero"));
    }

    bool available = IsAvailable(selected);
    if (selectButtonActive) selectButtonActive->SetActive(available);
    if (selectButtonLocked) {
        selectButtonLocked->SetActive(true);
        // Replaced on every pick, so the former hero's hint cannot linger.
        if (auto* nudge = selectButtonLocked->GetComponent<LockedNudge>()) nudge->SetHintText(selected.lockHint);
    }

    // The template itself is saved, not the preview, and a locked pick too.
    UniversalFunction::KeepPick(key, {selected.hero, selected.heroName, selected.heroColor, selected.heroAvatar});
}

bool HeroSelectionManager::IsAvailable(const HeroSelectionUnit& unit) {
    if (unit.lockKey.empty()) return true;
    // With a lockAmount of 2, a stored 1 is still locked and 2 or more opens the hero.
    return ProgressStore::Read(world(), unit.lockKey) >= unit.lockAmount;
}

void HeroSelectionManager::UnSelectAll() {
    for (const Ref<HeroSelectionUnit>& unit : selectionUnits)
        if (unit) unit->UnSelect();
}

PA_REGISTER_COMPONENT(HeroSelectionManager)

}  // namespace pa::game
