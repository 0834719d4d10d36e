#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"

namespace pa::test {
namespace {

const std::vector<std::string> FigureFiles = {
    "templates/units/vex.json",        "templates/units/brann.json",     "templates/units/gorm.json",
    "templates/units/pip.json",        "templates/units/nova.json",      "templates/units/hask.json",
    "templates/enemies/grunt.json",    "templates/enemies/scout.json",   "templates/enemies/marauder.json",
    "templates/enemies/raider.json",   "templates/enemies/guard.json",   "templates/enemies/slinger.json",
    "templates/enemies/brute.json",    "templates/enemies/warden.json",  "templates/enemies/storm-warden.json",
};

// Every object the unit clips pose, as paths from the animated unit.
std::set<std::string> ClipTargets() {
    std::ifstream in(std::string(PA_SOURCE_ASSETS) + "/animation/unit.json");
    const nlohmann::json controller = nlohmann::json::parse(in);
    std::set<std::string> targets;
    for (const auto& [name, clip] : controller.at("clips").items())
        for (const auto& track : clip.value("tracks", nlohmann::json::array()))
            targets.insert(track.value("target", std::string()));
    return targets;
}

// The names of the parts that are drawn: what the figure looks like, leaving colours aside.
void CollectDrawnParts(SceneObject& object, const std::string& path, std::set<std::string>& parts) {
    for (SceneObject* child : object.children()) {
        const std::string at = path.empty() ? child->name : path + "/" + child->name;
        if (const MeshRenderer* r = child->GetComponent<MeshRenderer>(); r && r->enabled()) parts.insert(at);
        CollectDrawnParts(*child, at, parts);
    }
}

// A figure the clips cannot find a part of stands stiff in that part (a warning in a log nobody
// reads), and a weapon that is not in the hand stays put while the arm swings.
TEST(Figures, EveryHeroAndFoeHasEachPartTheClipsMoveWithTheWeaponInTheRightHand) {
    ContentLoader content(PA_SOURCE_ASSETS);
    const std::set<std::string> targets = ClipTargets();
    for (const char* limb : {"Model/LegLeft", "Model/LegRight", "Model/ArmLeft", "Model/ArmRight"})
        EXPECT_TRUE(targets.count(limb)) << limb << " is never posed";
    for (const std::string& file : FigureFiles) {
        SCOPED_TRACE(file);
        auto unit = content.LoadTemplate(file);
        SceneObject& root = *unit->tree.root();
        for (const std::string& target : targets) EXPECT_NE(root.Find(target), nullptr) << target;
        SceneObject* weapon = root.Find("Model/ArmRight/Weapon");
        ASSERT_NE(weapon, nullptr);
        EXPECT_NE(weapon->GetComponent<MeshRenderer>(), nullptr);
    }
}

// Told apart by shape, not only by colour: no two kinds draw the same set of parts.
TEST(Figures, NoTwoKindsDrawTheSameParts) {
    ContentLoader content(PA_SOURCE_ASSETS);
    std::map<std::set<std::string>, std::string> seen;
    for (const std::string& file : FigureFiles) {
        auto unit = content.LoadTemplate(file);
        std::set<std::string> parts;
        CollectDrawnParts(*unit->tree.root(), "", parts);
        const auto [at, added] = seen.emplace(parts, file);
        EXPECT_TRUE(added) << file << " draws the same parts as " << at->second;
    }
}

}  // namespace
}  // namespace pa::test
