#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/HitFlash.h"
#include "game/units/ImpactSoundController.h"

namespace pa::test {
namespace {

using namespace pa::game;

// A blow that lands shows at once on what it hit, and a unit plays its "hit" reaction on every
// accepted blow though its receptor's events were replaced at start-up.
TEST(HitFeedback, EveryAcceptedBlowFlashesWearsAndPlaysTheHitReaction) {
    CombatArena arena;
    UnitRig unit = arena.MakeUnit("Target", Vec3(0, 0, 0));
    SceneObject& model = arena.world.CreateObject("Model", unit.root);
    auto* mesh = model.AddComponent<MeshRenderer>();
    mesh->color = Color{0.5f, 0.4f, 0.2f, 1};
    auto* flash = unit.root->AddComponent<HitFlash>();
    flash->wear = 0.5f;
    arena.RunFrames(1);

    ASSERT_TRUE(unit.receptor->TakeDamage(50, 1));
    EXPECT_EQ(unit.anim->TriggerCount("hit"), 1);
    EXPECT_GT(mesh->color.r, 0.5f) << "the blow shows at once";
    EXPECT_GT(mesh->emission, 0.5f);
    EXPECT_FALSE(unit.receptor->TakeDamage(50, 1));
    EXPECT_EQ(unit.anim->TriggerCount("hit"), 1) << "a refused blow shows nothing";

    arena.RunFor(flash->flashTime + CombatArena::FrameDt);
    EXPECT_FALSE(flash->IsFlashing());
    // Half the durability gone with wear 0.5: a quarter darker, and no glow left.
    EXPECT_NEAR(mesh->color.r, 0.375f, 1e-5f);
    EXPECT_NEAR(mesh->color.b, 0.15f, 1e-5f);
    EXPECT_EQ(mesh->color.a, 1);
    EXPECT_EQ(mesh->emission, 0);

    // The killing blow still reacts; a dead unit's blows do not.
    ASSERT_TRUE(unit.receptor->TakeDamage(60, 2));
    EXPECT_TRUE(unit.receptor->isDead);
    EXPECT_EQ(unit.anim->TriggerCount("hit"), 2);
    ASSERT_TRUE(unit.receptor->TakeDamage(10, 3));
    EXPECT_EQ(unit.anim->TriggerCount("hit"), 2);
}

// Everything the game ships that can be hurt shows and sounds its hits.
TEST(HitFeedback, EveryShippedThingThatTakesDamageShowsAndSoundsIt) {
    const std::filesystem::path root(PA_SOURCE_ASSETS);
    ContentLoader content(root.string());
    int receptors = 0;
    auto check = [&](const SceneObject& object, const std::string& where) {
        for (const DamageReceptor* r : object.GetComponentsInChildren<DamageReceptor>(true)) {
            ++receptors;
            const std::string name = where + ": " + r->object().name;
            const HitFlash* flash = r->GetComponent<HitFlash>();
            ASSERT_NE(flash, nullptr) << name << " shows no hit";
            EXPECT_TRUE(r->impactSounds || (flash->speaker && flash->hitSound)) << name << " makes no hit sound";
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        check(content.LoadTemplate(path)->root(), path);
    }
    for (const char* name : {"sandbox", "soak"}) {
        const ObjectTree scene = content.LoadScene(name);
        for (const SceneObject* object : scene.roots()) check(*object, name);
    }
    EXPECT_GT(receptors, 0);
}

}  // namespace
}  // namespace pa::test
