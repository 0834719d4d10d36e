#pragma once

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

namespace pa::game {

class SceneChanger;

// Turns a duel arena into the duel picked in the hero selection screen: the two chosen heroes
// on the arena's spawn points, the enemy made the boss to defeat, the player's configuration
// taken from the global game state. Runs from the level selector's start-up, before the
// arena's content has started up.
//
// A hero that was not picked (the duel scene started directly) is replaced by the stand-in
// set here. Without a stand-in either, there is no duel to fight: the scene goes back to the
// hero selection screen.
class DuelOperator : public Component {
public:
    // Stand-ins for a hero that was not picked; all optional.
    TemplateRef defaultPlayer;
    std::string defaultPlayerName;
    Color defaultPlayerColor{1, 1, 1, 1};
    SpriteRef defaultPlayerAvatar;
    TemplateRef defaultEnemy;
    std::string defaultEnemyName;
    // Where to go when a hero is missing and has no stand-in.
    Ref<SceneChanger> sceneChanger;
    std::string heroSelectionScene;
    // A hero template is the player's hero: on the player's layer, aiming at enemies, its AI
    // only locking on. The enemy's copy is turned round: put on `enemyLayer` (a name of
    // layers.json; empty keeps the template's), aiming its blows and its AI at
    // `enemyTargetLayers` (empty: the template's), and its AI set to chase and strike.
    std::string enemyLayer;
    LayerMask enemyTargetLayers;
    // Both heroes' AI sight, so that each sees the other across the arena; 0 keeps the
    // templates' own.
    float arenaSight = 0;

    void ConfigureDuel(SceneObject& levelObject);

    static constexpr float EnemyDelayedActiveTime = 5;

    static void Describe(TypeBuilder<DuelOperator>& t);

private:
    void GiveUp(const std::string& why);
    void MakeEnemy(SceneObject& enemy);
};

}  // namespace pa::game
