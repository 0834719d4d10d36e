#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerConfiguration.h"
#include "support/ShippedScene.h"

namespace pa::test {
namespace {

SceneObject* RootNamed(const ObjectTree& scene, const std::string& name) {
    for (SceneObject* root : scene.roots())
        if (root->name == name) return root;
    return nullptr;
}

void CollectNamed(SceneObject& object, const std::string& name, std::vector<SceneObject*>& found) {
    for (SceneObject* child : object.children()) {
        if (child->name == name) found.push_back(child);
        CollectNamed(*child, name, found);
    }
}

// Each island of the level screen carries a figure of the hero its level hands the player,
// named like that hero and dressed in the hero's own colour; it is a statue, with no body or
// collider for the camera's glide or anything else to meet.
TEST(LevelScreenIslands, EachIslandShowsTheHeroItsLevelGivesThePlayer) {
    ContentLoader content(PA_SOURCE_ASSETS);
    const ObjectTree screen = content.LoadScene("level-selection");
    const nlohmann::json levelScene = ReadShippedScene("level");
    const auto& levels = LevelSelectorOf(levelScene).at("levelObjects");

    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string path = levels[i];
        SCOPED_TRACE(path);
        const auto level = content.LoadTemplate(path);
        const auto* config = level->root().GetComponent<game::PlayerConfiguration>();
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->player);
        SceneObject* heroBody = config->player->Find("Model/Body");
        ASSERT_NE(heroBody, nullptr);
        const Color heroColor = heroBody->GetComponent<MeshRenderer>()->color;

        SceneObject* island = RootNamed(screen, "Level" + std::to_string(i));
        ASSERT_NE(island, nullptr);
        std::vector<SceneObject*> figures;
        CollectNamed(*island, config->player->name, figures);
        ASSERT_EQ(figures.size(), 1u) << "one figure of " << config->player->name << " on island " << i;
        SceneObject* figureBody = figures.front()->Find("Model/Body");
        ASSERT_NE(figureBody, nullptr);
        EXPECT_EQ(figureBody->GetComponent<MeshRenderer>()->color, heroColor)
            << "the figure wears another colour than " << config->player->name;

        EXPECT_TRUE(figures.front()->GetComponentsInChildren<Collider>(true).empty()) << "island " << i;
        EXPECT_TRUE(figures.front()->GetComponentsInChildren<RigidBody>(true).empty()) << "island " << i;
    }
}

}  // namespace
}  // namespace pa::test
