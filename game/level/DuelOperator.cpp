/*
 * Sets up a duel in one pass over the level object. ConfigureDuel settles a hero for each side,
 * clones both onto the arena's spawn points, then hands the player's clone to PlayerConfiguration
 * and the enemy's to BossObjective; MakeEnemy adjusts the enemy's clone in between. A missing
 * arena or hero ends the pass before anything is cloned. It has to run before the heroes and the
 * objective start up, because they work from the values written here.
 */
#include "game/level/DuelOperator.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/HeroAI.h"
#include "game/flow/SceneChanger.h"
#include "game/level/ArenaSpawnPointInformer.h"
#include "game/level/BossObjective.h"
#include "game/player/CameraTag.h"
#include "game/player/PlayerConfiguration.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
SceneObject& CloneOnto(World& world, const Template& hero, Transform& spawnPoint) {
    return world.Clone(hero.root(), spawnPoint.position(), spawnPoint.rotation(), &spawnPoint.object());
}
}  // namespace

void DuelOperator::Describe(TypeBuilder<DuelOperator>& t) {
    t.Field("defaultPlayer", &DuelOperator::defaultPlayer);
    t.Field("defaultPlayerName", &DuelOperator::defaultPlayerName);
    t.Field("defaultPlayerColor", &DuelOperator::defaultPlayerColor);
    t.Field("defaultPlayerAvatar", &DuelOperator::defaultPlayerAvatar);
    t.Field("defaultEnemy", &DuelOperator::defaultEnemy);
    t.Field("defaultEnemyName", &DuelOperator::defaultEnemyName);
    t.Field("sceneChanger", &DuelOperator::sceneChanger);
    t.Field("heroSelectionScene", &DuelOperator::heroSelectionScene).NamesScene();
    t.Field("enemyLayer", &DuelOperator::enemyLayer);
    t.Field("enemyTargetLayers", &DuelOperator::enemyTargetLayers);
    t.Field("arenaSight", &DuelOperator::arenaSight);
}

void DuelOperator::ConfigureDuel(SceneObject& levelObject) {
    World& w = world();
    const ArenaSpawnPointInformer* arena = levelObject.GetComponent<ArenaSpawnPointInformer>();
    // This way out does not go through GiveUp: the scene stays loaded, without heroes.
    if (!arena || !arena->playerSpawnPoint || !arena->enemySpawnPoint) {
        w.log().Error("duel arena \"" + levelObject.name +
                      "\" has no ArenaSpawnPointInformer with both spawn points; no heroes are placed");
        return;
    }

    // The name, colour and avatar go with the hero they belong to: the picked hero's come from
    // the hero selection screen, a stand-in's from here.
    HeroPick playerPick = UniversalFunction::PickOf("player");
    // The whole pick is replaced or none of it, so a picked hero with an empty name keeps that
    // empty name.
    if (!playerPick.hero) playerPick = {defaultPlayer, defaultPlayerName, defaultPlayerColor, defaultPlayerAvatar};
    HeroPick enemyPick = UniversalFunction::PickOf("enemy");
    // Colour and avatar are left at HeroPick's own defaults; nothing below reads them for the
    // enemy.
    if (!enemyPick.hero) enemyPick = {defaultEnemy, defaultEnemyName};
    const TemplateRef& playerHero = playerPick.hero;
    const TemplateRef& enemyHero = enemyPick.hero;
    const std::string& enemyName = enemyPick.name;
    if (!playerHero || !enemyHero) {
        GiveUp(!playerHero && !enemyHero ? "neither hero was picked and there are no default heroes"
               : !playerHero             ? "no player hero was picked and there is no default one"
                                         : "no enemy hero was picked and there is no default one");
        return;
    }

    SceneObject& player = CloneOnto(w, *playerHero, *arena->playerSpawnPoint);
    SceneObject& enemy = CloneOnto(w, *enemyHero, *arena->enemySpawnPoint);
    // Only the enemy's clone is changed, so both sides may use the same hero template.
    MakeEnemy(enemy);
    // The marker's local pose is copied unchanged: a marker at local (0, 3, -5) puts the camera
    // point at (0, 3, -5) from the point's own parent, wherever the arena stands.
    if (const Transform* framing = arena->playerCamera.get())
        if (CameraTag* point = player.GetComponentInChildren<CameraTag>()) {
            point->transform().SetLocalPosition(framing->localPosition());
            point->transform().SetLocalRotation(framing->localRotation());
        }
    if (arenaSight > 0)
        for (SceneObject* hero : {&player, &enemy})
            if (HeroAI* ai = hero->GetComponent<HeroAI>()) ai->sight = arenaSight;

    // The level's selector hands this to the player's controls (LevelSelector::PlayerHandOverDelay).
    if (PlayerConfiguration* config = levelObject.GetComponent<PlayerConfiguration>()) {
        config->player = player;
        config->playerAvatar = playerPick.avatar;
        config->playerColor = playerPick.color;
        config->playerName = playerPick.name;
    }
    if (BossObjective* boss = levelObject.GetComponent<BossObjective>()) {
        boss->levelName = "HERO DUEL";
        // A hero is named, not a kind of foe: "DEFEAT GORM".
        boss->objectiveInfo = "DEFEAT " + enemyName;
        boss->progressName = enemyName;
        // BossObjective::SetEvents takes the maximum and its damage listener from this target, so
        // it must be set before that runs. An enemy without a DamageReceptor leaves it null, and
        // no hits are counted.
        boss->target = enemy.GetComponent<DamageReceptor>();
    }
}

void DuelOperator::MakeEnemy(SceneObject& enemy) {
    if (!enemyLayer.empty()) {
        const PhysicsWorld* physics = world().Service<PhysicsWorld>();
        // A world without a PhysicsWorld gives -1 and so ends like an unknown layer name: an error
        // is logged and the layer stays.
        const int layer = physics ? physics->layers().IndexOf(enemyLayer) : -1;
        if (layer >= 0) enemy.SetLayer(layer);
        else world().log().Error("duel: no layer \"" + enemyLayer + "\"; the enemy hero keeps the layer of its template");
    }
    // One flag governs both the blows and the AI, so the enemy does not chase one set of layers
    // while striking at another.
    const bool retarget = !enemyTargetLayers.IsEmpty();
    if (UnitStats* stats = enemy.GetComponent<UnitStats>(); stats && retarget) stats->targetLayers = enemyTargetLayers;
    if (HeroAI* ai = enemy.GetComponent<HeroAI>()) {
        if (retarget) ai->targetLayers = enemyTargetLayers;
        ai->willChase = true;
        ai->willAttack = true;
        // Before the enemy's start-up, which schedules its activation.
        ai->delayedActiveTime = EnemyDelayedActiveTime;
    }
}

void DuelOperator::GiveUp(const std::string& why) {
    const std::string line = "duel cannot start: " + why;
    if (!sceneChanger || heroSelectionScene.empty()) {
        world().log().Error(line + "; there is no scene changer or no hero selection scene to go back to");
        return;
    }
    world().log().Error(line + "; going back to \"" + heroSelectionScene + "\"");
    // With a fade panel, MoveScene only starts the fade and returns while this scene still runs,
    // so ConfigureDuel must itself return after GiveUp.
    sceneChanger->MoveScene(heroSelectionScene);
}

PA_REGISTER_COMPONENT(DuelOperator)

}  // namespace pa::game
