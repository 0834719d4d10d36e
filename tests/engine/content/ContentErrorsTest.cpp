/*
 * Checks that faulty content is refused with an error that names the file, the JSON path and the
 * reason. One table of broken fixtures drives two tests: the first loads each row through a
 * ContentLoader, the second runs CheckContent over the whole folder and compares what it reports
 * with the same table. A fixture added to broken/ therefore needs a row here, or the second test
 * fails. The remaining tests cover a bad layer table, a missing folder and symbolic links that
 * leave the asset folder.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentProbe.h"
#include "support/TempFolder.h"
#include "engine/content/CheckContent.h"
#include "engine/content/ContentLoader.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(PA_TEST_FIXTURES) / "content";

// The loaded file and the named file differ when the fault lies in a template reached from the
// loaded one. An empty jsonPath means the error concerns the file as a whole, as for JSON that
// cannot be parsed.
struct BrokenFile {
    std::string load;      // the file under broken/ that is loaded
    std::string file;      // the file the error must name
    std::string jsonPath;  // and the place in it
    std::vector<std::string> gist;  // what the message must say
};

// Each broken file, with the error it must give.
const std::vector<BrokenFile> BrokenFiles = {
    {"scenes/malformed.json", "scenes/malformed.json", "", {"malformed JSON at byte 27", "line 1"}},
    {"scenes/not_a_scene.json", "scenes/not_a_scene.json", "", {"expected a scene"}},
    {"scenes/unknown_key.json", "scenes/unknown_key.json", "objects[0].colour", {"unknown key \"colour\""}},
    {"scenes/unknown_type.json", "scenes/unknown_type.json", "objects[0].components[0].type",
     {"unknown component type \"Nope\""}},
    {"scenes/abstract_type.json", "scenes/abstract_type.json", "objects[0].components[0].type",
     {"\"ContentAbstractProbe\" cannot be created"}},
    {"scenes/unknown_field.json", "scenes/unknown_field.json", "objects[1].components[0].maxSpeed",
     {"ContentProbe has no field \"maxSpeed\"", "speed, count"}},
    {"scenes/wrong_type.json", "scenes/wrong_type.json", "objects[0].children[0].components[0].offset[1]",
     {"expected a number, got a string"}},
    {"scenes/dangling_reference.json", "scenes/dangling_reference.json", "objects[0].components[0].target",
     {"dangling reference \"@A/Ghost\"", "no object \"A/Ghost\""}},
    {"scenes/ambiguous_reference.json", "scenes/ambiguous_reference.json", "objects[2].components[0].target",
     {"ambiguous reference \"@Twin\""}},
    {"scenes/missing_component.json", "scenes/missing_component.json", "objects[1].components[0].partner",
     {"object \"Plain\" has no ContentProbe"}},
    {"scenes/unknown_layer.json", "scenes/unknown_layer.json", "objects[0].layer", {"unknown layer \"Water\""}},
    {"scenes/unknown_mask_layer.json", "scenes/unknown_mask_layer.json", "objects[0].components[0].hits[1]",
     {"unknown layer \"Water\""}},
    {"scenes/parent_path.json", "scenes/parent_path.json", "objects[0].instance",
     {"\"..\" is not allowed", "cannot leave the asset folder"}},
    {"scenes/absolute_path.json", "scenes/absolute_path.json", "objects[0].components[0].note",
     {"absolute path is not allowed"}},
    {"scenes/missing_file.json", "scenes/missing_file.json", "objects[0].instance",
     {"missing file \"templates/nowhere.json\""}},
    {"scenes/no_loader.json", "scenes/no_loader.json", "objects[0].components[0].unloadable",
     {"no asset loader"}},
    {"scenes/bad_override_path.json", "scenes/bad_override_path.json", "objects[0].overrides[0].path",
     {"the instance has no object \"Ghost\""}},
    {"scenes/bad_override_field.json", "scenes/bad_override_field.json", "objects[0].overrides[0].fields.speed",
     {"expected a number, got a string"}},
    {"scenes/unknown_operation.json", "scenes/unknown_operation.json", "objects[0].components[0].fired[0].call",
     {"ContentProbe has no operation \"Explode\""}},
    // A template's fault is reported where it is, and says who asked for the template.
    {"scenes/uses_broken_template.json", "templates/bad_field.json", "components[0].count",
     {"expected an integer", "(loaded from scenes/uses_broken_template.json: objects[0].instance)"}},
    {"templates/bad_field.json", "templates/bad_field.json", "components[0].count", {"expected an integer"}},
    {"templates/self_instance.json", "templates/self_instance.json", "children[0].instance",
     {"template cycle: templates/self_instance.json -> templates/self_instance.json"}},
    {"templates/cycle_a.json", "templates/cycle_b.json", "children[0].instance",
     {"template cycle: templates/cycle_a.json -> templates/cycle_b.json -> templates/cycle_a.json"}},
    {"templates/cycle_b.json", "templates/cycle_a.json", "children[0].instance",
     {"template cycle: templates/cycle_b.json -> templates/cycle_a.json -> templates/cycle_b.json"}},
    {"templates/deep.json", "templates/deep.json", "", {"nested deeper than"}},
};

// Searching backwards from position 0 makes rfind a prefix test. Scenes are loaded by bare name,
// so scenes/no_loader.json becomes no_loader, while templates keep their full asset path.
void Load(ContentLoader& loader, const std::string& assetPath) {
    if (assetPath.rfind("scenes/", 0) == 0)
        loader.LoadScene(fs::path(assetPath).stem().string());
    else
        loader.LoadTemplate(assetPath);
}

// Looks for fragments and not for the full text, so the wording around them may change. EXPECT
// lets one run list all the missing fragments of a row.
void ExpectGist(const ContentError& e, const BrokenFile& c) {
    for (const std::string& g : c.gist) EXPECT_NE(e.message().find(g), std::string::npos) << c.load << ": " << e.what();
}

TEST(ContentErrors, EachBrokenFileNamesTheFileThePathAndWhatWasExpected) {
    // One loader serves the whole table, so a failed load must not change how a later one behaves.
    // The file templates/bad_field.json is reached first through a scene and then directly, and
    // has to fail both times.
    ContentLoader loader(Fixtures / "broken");
    for (const BrokenFile& c : BrokenFiles) {
        SCOPED_TRACE(c.load);
        try {
            Load(loader, c.load);
            ADD_FAILURE() << c.load << " loaded without an error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            ExpectGist(e, c);
        }
    }
    // The good template next to the broken ones still loads.
    EXPECT_NO_THROW(loader.LoadTemplate("templates/crate.json"));
}

TEST(ContentErrors, CheckContentReportsEveryBrokenFileOnce) {
    // The good folder must give no problems at all, which shows that the reports below come from
    // the broken files.
    EXPECT_TRUE(CheckContent(Fixtures / "good").empty());

    std::vector<ContentError> problems = CheckContent(Fixtures / "broken");
    std::set<std::pair<std::string, std::string>> expected, found;
    // Rows that share a file and path fall together in the set: uses_broken_template.json and
    // bad_field.json both lead to components[0].count in templates/bad_field.json, so 25 rows give
    // 24 expected places.
    for (const BrokenFile& c : BrokenFiles) expected.insert({c.file, c.jsonPath});
    for (const ContentError& e : problems) {
        // The second member of insert's result is false when the pair was already there, which is
        // how a repeated report is caught.
        EXPECT_TRUE(found.insert({e.file(), e.jsonPath()}).second) << "reported twice: " << e.what();
        // Finds the first matching row only. For templates/bad_field.json that is the row loaded
        // through the scene, since it stands earlier in the table.
        auto c = std::find_if(BrokenFiles.begin(), BrokenFiles.end(), [&](const BrokenFile& b) {
            return b.file == e.file() && b.jsonPath == e.jsonPath();
        });
        // The message is compared only when the row loads the faulty file itself. In the other
        // rows it depends on the route: a cycle error in cycle_b.json spells out the chain that
        // began at cycle_a.json, and a full check may enter the cycle elsewhere.
        if (c == BrokenFiles.end()) ADD_FAILURE() << "unexpected: " << e.what();
        else if (c->file == c->load) ExpectGist(e, *c);
    }
    // Equality works both ways: a fixture that went unreported and a report without a row each
    // fail the test.
    EXPECT_EQ(found, expected);
}

TEST(ContentErrors, ABrokenLayerTableIsReportedAndRefused) {
    std::vector<ContentError> problems = CheckContent(Fixtures / "broken_layers");
    // This must be an ASSERT, because the lines below index into the vector.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file(), "layers.json");
    EXPECT_EQ(problems[0].jsonPath(), "layers[2]");
    // The layer table is read during construction, so no loader can exist for a folder whose table
    // is broken.
    EXPECT_THROW(ContentLoader{Fixtures / "broken_layers"}, ContentError);

    // A folder that does not exist comes back as one reported problem and not as an exception.
    std::vector<ContentError> missing = CheckContent(Fixtures / "no such folder");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].message().find("asset folder not found"), std::string::npos);
}

// Two kinds of link are tried: one on the file itself and one on a folder above it. The second has
// an ordinary file as its last path element, so looking at that element alone would not catch it.
TEST(ContentErrors, LinksOutOfTheAssetFolderAreRefused) {
    TempFolder outside("linked");
    outside.Write("secret.json", R"({"name": "Secret"})");
    TempFolder root("linking");
    root.Write("scenes/uses_link.json", R"({"objects": [{"instance": "templates/link.json"}]})");
    root.WriteGameFile();
    fs::create_directories(root.path / "templates");
    fs::create_symlink(outside.path / "secret.json", root.path / "templates" / "link.json");
    fs::create_symlink(outside.path, root.path / "templates" / "linked_folder");

    ContentLoader loader(root.path);
    for (const std::string path : {"templates/link.json", "templates/linked_folder/secret.json"}) {
        try {
            loader.LoadTemplate(path);
            ADD_FAILURE() << path << " was loaded through a link out of the asset folder";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(e.message().find("leads outside the asset folder"), std::string::npos) << e.what();
        }
    }
    // The bad link is reported for itself and again at the place in the scene that asks for it.
    // The indexes below also fix the order, with the template before the scene.
    std::vector<ContentError> problems = CheckContent(root.path);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file(), "templates/link.json");
    EXPECT_EQ(problems[1].file(), "scenes/uses_link.json");
    EXPECT_EQ(problems[1].jsonPath(), "objects[0].instance");
}

}  // namespace
}  // namespace pa::test
