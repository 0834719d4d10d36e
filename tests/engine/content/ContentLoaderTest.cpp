/*
 * Loads real scene and template files and checks the object trees that result. The first tests
 * follow references, overrides and event bindings through instances and clones, and show that a
 * loaded template stays unchanged while its copies vary. Later ones check that a failed load
 * leaves a running World alone, that scene files outside the asset folder need permission, and
 * what a sharing loader has in common with its source. Fixtures come from the good and broken
 * folders, or from a TempFolder when a test has to write or delete files.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "ContentProbe.h"
#include "support/TempFolder.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

const fs::path Good = fs::path(PA_TEST_FIXTURES) / "content" / "good";
const fs::path Broken = fs::path(PA_TEST_FIXTURES) / "content" / "broken";

// Throws when the object or its probe is missing, so a lookup can be nested, as in
// ProbeOf(crate.Find("Lid")), and a wrong path ends the test with a message instead of a null
// dereference.
ContentProbe& ProbeOf(SceneObject* object) {
    if (!object) throw std::runtime_error("no such object");
    auto* probe = object->GetComponent<ContentProbe>();
    if (!probe) throw std::runtime_error("no probe on " + object->name);
    return *probe;
}

TEST(ContentLoader, ReadsEveryFieldKindReferencesBindingsAndInstances) {
    ContentLoader loader(Good);
    // The counter is static and is not reset between tests, so only the difference from this value
    // means anything.
    int notesBefore = ContentNote::loads;
    ObjectTree tree = loader.LoadScene("arena");
    // Roots keep the order of the scene file, and the three references below rely on there being
    // exactly three.
    ASSERT_EQ(tree.roots().size(), 3u);
    SceneObject& player = *tree.roots()[0];
    SceneObject& crate = *tree.roots()[1];
    SceneObject& tower = *tree.roots()[2];
    EXPECT_EQ(crate.name, "Crate1");
    EXPECT_EQ(tower.name, "Tower");  // an instance keeps its template's root name unless renamed

    // Object properties.
    EXPECT_EQ(player.layer(), 2);
    EXPECT_EQ(player.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(player.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(player.transform().forward().x, 1.0f, 1e-5f);  // yaw 90 turns +Z to +X
    SceneObject* hand = player.Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(ProbeOf(hand).enabled());

    // Every field kind.
    ContentProbe& p = ProbeOf(&player);
    EXPECT_EQ(p.label, "player");
    EXPECT_FLOAT_EQ(p.speed, 4.5f);
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.offset, Vec3(1, 0, -1));
    // Colour channels are held as fractions of 255: a green of 128 is stored as about 0.502.
    EXPECT_FLOAT_EQ(p.tint.g, 128.0f / 255.0f);
    // The mask combines layers 1 and 2, the same indexes that crate.layer() and player.layer()
    // return in this test.
    EXPECT_EQ(p.hits, LayerMask::Of(1) | LayerMask::Of(2));
    EXPECT_EQ(p.anchor.get(), &hand->transform());
    EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 1.0f}));
    ASSERT_EQ(p.waypoints.size(), 3u);
    EXPECT_EQ(p.waypoints[0].get(), &crate);
    EXPECT_EQ(p.waypoints[1].get(), crate.Find("Lid"));
    // An empty entry keeps its place in the list, so the size stays 3 and the positions of the
    // others do not shift.
    EXPECT_FALSE(p.waypoints[2]);
    ASSERT_TRUE(p.note);
    EXPECT_EQ(p.note->text, "hello");
    EXPECT_EQ(p.note.path(), "notes/hello.txt");
    EXPECT_EQ(p.note.get(), ProbeOf(hand).note.get());
    EXPECT_EQ(ContentNote::loads, notesBefore + 1);  // loaded once, shared by both fields
    // Asking for the template again must return the very object that the field holds, so the
    // comparison is by address.
    EXPECT_EQ(p.spawn.get(), loader.LoadTemplate("templates/tower.json").get());

    // An instance: the template's own references point into this copy; overrides apply on
    // top, and may refer to anything in the scene.
    ContentProbe& c = ProbeOf(&crate);
    ContentProbe& lid = ProbeOf(crate.Find("Lid"));
    EXPECT_EQ(crate.layer(), 1);
    EXPECT_EQ(crate.transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(c.label, "crate");
    EXPECT_FLOAT_EQ(c.speed, 9);
    EXPECT_EQ(c.target.get(), crate.Find("Lid"));
    EXPECT_EQ(c.partner.get(), &lid);
    // In the template the lid's target is the crate's own root. Here an override written in the
    // scene points it at the player, an object the template knows nothing of.
    EXPECT_EQ(lid.target.get(), &player);
    EXPECT_FALSE(lid.enabled());

    // An instance inside a template, instanced in turn: references survive both copies.
    SceneObject* base = tower.Find("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->transform().localPosition(), Vec3(0, 0, 2));
    ContentProbe& baseLid = ProbeOf(base->Find("Lid"));
    EXPECT_EQ(baseLid.label, "base lid");
    EXPECT_EQ(baseLid.partner.get(), &ProbeOf(base));
    // Compared by address with the Base of this tower, so a reference left pointing into the
    // template would fail even though the names match.
    EXPECT_EQ(baseLid.target.get(), base);
    EXPECT_EQ(ProbeOf(base).target.get(), base->Find("Lid"));

    // Event bindings call the named operations of their targets, once the scene is live.
    World world;
    // Adopt takes the tree over, so it is not used after this. The references p, c and base stay
    // in use, which relies on the objects keeping their addresses.
    world.Adopt(std::move(tree));
    // A single Raise runs bindings on two targets: Add leaves 5 in the crate's total, and Say
    // leaves its text on the player itself.
    p.fired.Raise();
    EXPECT_EQ(c.total, 5);
    EXPECT_EQ(p.said, "hi");
    c.fired.Raise();
    EXPECT_EQ(c.pings, 1);
    // The Ping belongs to the scene's crate alone, so the probe on the tower's Base must not have
    // counted it.
    EXPECT_EQ(ProbeOf(base).pings, 0);
}

TEST(ContentLoader, ClonesOfALoadedTemplateKeepReferencesInsideEachCopy) {
    ContentLoader loader(Good);
    std::shared_ptr<const Template> crate = loader.LoadTemplate("templates/crate.json");
    // A second request for the same path gives the same template object and not a fresh one.
    EXPECT_EQ(crate.get(), loader.LoadTemplate("templates/crate.json").get());
    EXPECT_EQ(crate->path, "templates/crate.json");
    World world;
    SceneObject& a = world.Clone(crate->root(), Vec3(1, 0, 0), IdentityRotation);
    // Two copies are needed: with one, a reference that leaked from copy to copy could not show
    // up.
    SceneObject& b = world.Clone(crate->root(), Vec3(2, 0, 0), IdentityRotation);
    for (SceneObject* copy : {&a, &b}) {
        ContentProbe& probe = ProbeOf(copy);
        EXPECT_EQ(probe.target.get(), copy->Find("Lid"));
        EXPECT_EQ(probe.partner.get(), &ProbeOf(copy->Find("Lid")));
        EXPECT_EQ(ProbeOf(copy->Find("Lid")).target.get(), copy);
    }
    // Only the first copy is raised, so a binding still aimed at the template or at the other copy
    // would leave this count at 0.
    ProbeOf(&a).fired.Raise();
    EXPECT_EQ(ProbeOf(&a).pings, 1);
    EXPECT_EQ(ProbeOf(&b).pings, 0);
    // The template itself is untouched by the copies.
    EXPECT_EQ(ProbeOf(const_cast<SceneObject*>(&crate->root())).target.get(),
              crate->tree.roots()[0]->Find("Lid"));
}

TEST(ContentLoader, AnOverrideCanAddChildrenUnderOrMoveAnObjectOfTheInstance) {
    // The crate's lid gets a handle of its own: it must hang under the lid, so that it moves
    // with it, and refer to the scene like everything else written in the scene's file.
    TempFolder root("nested-children");
    // Without the recursive option this creates the target folder and copies only the files
    // directly inside templates.
    fs::copy(Good / "templates", root.path / "templates");
    fs::copy_file(Good / "layers.json", root.path / "layers.json");
    // All three overrides of the second object address the same lid. Their effects must add up:
    // the first two each hang a child on it, the second also sets a field, and the third moves and
    // turns it.
    root.Write("scenes/yard.json", R"({"objects": [
      {"name": "Player"},
      {"instance": "templates/crate.json", "name": "Handled", "overrides": [
        {"path": "Lid", "children": [
          {"name": "Handle", "position": [0, 0.5, 0],
           "components": [{"type": "ContentProbe", "label": "handle", "target": "@Player"}]}]},
        {"path": "Lid", "type": "ContentProbe", "fields": {"label": "handled lid"},
         "children": [{"name": "Hinge"}]},
        {"path": "Lid", "position": [0, 2, 0], "rotation": [0, 90, 0]}]},
      {"instance": "templates/crate.json", "name": "Plain"}]})");
    root.Write("scenes/typo.json", R"({"objects": [
      {"instance": "templates/crate.json", "overrides": [{"path": "Lidd", "children": [{"name": "Handle"}]}]}]})");
    ContentLoader loader(root.path);
    ObjectTree tree = loader.LoadScene("yard");
    SceneObject& player = *tree.roots()[0];
    SceneObject& handled = *tree.roots()[1];
    SceneObject* handle = handled.Find("Lid/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->parent(), handled.Find("Lid"));
    EXPECT_EQ(ProbeOf(handle).target.get(), &player);
    EXPECT_NE(handled.Find("Lid/Hinge"), nullptr);
    EXPECT_EQ(ProbeOf(handled.Find("Lid")).label, "handled lid");
    // The third root is a plain instance of the same template, so any child found here would mean
    // that an override had been written into shared data.
    EXPECT_EQ(tree.roots()[2]->Find("Lid")->children().size(), 0u) << "the template itself is unchanged";
    // Placed anew, the lid keeps its probe and its new children.
    EXPECT_NEAR(handled.Find("Lid")->transform().localPosition().y, 2, 1e-5f);
    EXPECT_NEAR(handled.Find("Lid")->transform().localEulerAngles().y, 90, 1e-3f);
    EXPECT_NE(tree.roots()[2]->Find("Lid")->transform().localPosition().y, 2) << "only the overridden copy moves";

    try {
        // The path says Lidd, which matches nothing in the crate. The error has to point at that
        // path and not at the children listed beside it.
        loader.LoadScene("typo");
        ADD_FAILURE() << "children under a missing object were accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.jsonPath(), "objects[0].overrides[0].path") << e.what();
    }
}

TEST(ContentLoader, AFailedLoadLeavesTheWorldsSceneAsItWas) {
    ContentLoader good(Good);
    ContentLoader broken(Broken);
    World world;
    world.SetSceneSource(good.SceneSource());
    world.LoadSceneNow("arena");
    // The pointers are kept so that the comparison at the end proves these are the same objects,
    // not equal ones built again.
    std::vector<SceneObject*> before = world.Objects();
    int createdBefore = ContentProbe::created;

    // The reference is only found dangling after every object of the file was built.
    world.SetSceneSource(broken.SceneSource());
    // LoadSceneNow hands the error to its caller. LoadScene below only asks for the change: the
    // load runs inside Frame, which must log the failure and carry on.
    EXPECT_THROW(world.LoadSceneNow("dangling_reference"), ContentError);
    {
        // The capture has to exist before Frame runs, since that is when the error is logged.
        LogCapture capture(world.log());
        world.LoadScene("malformed");
        world.Frame(1.0f / 60);
        EXPECT_TRUE(capture.Contains("scenes/malformed.json"));
    }
    EXPECT_EQ(world.sceneName(), "arena");
    EXPECT_EQ(world.Objects(), before);
    // An unchanged count shows that no probe of the two failed scenes reached OnCreate.
    EXPECT_EQ(ContentProbe::created, createdBefore);
}

TEST(ContentLoader, SceneFilesOutsideTheAssetFolderNeedExplicitPermission) {
    ContentLoader loader(Good);
    // A full path is accepted without special access as long as it lies under the loader's root.
    EXPECT_EQ(loader.LoadSceneFile(Good / "scenes" / "arena.json").roots().size(), 3u);

    TempFolder outside("outside");
    outside.Write("mine.json", R"({"objects": [{"instance": "templates/crate.json"}]})");
    try {
        loader.LoadSceneFile(outside.path / "mine.json");
        ADD_FAILURE() << "a scene file outside the asset folder was loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(e.message().find("outside the asset folder"), std::string::npos) << e.what();
    }
    // The permission covers only where the scene file lies. Its template is looked up from the
    // loader's root: the temporary folder has no templates/crate.json, yet the instance arrives
    // with the name Crate.
    ObjectTree tree = loader.LoadSceneFile(outside.path / "mine.json", SceneFileAccess::AnyLocation);
    ASSERT_EQ(tree.roots().size(), 1u);
    EXPECT_EQ(tree.roots()[0]->name, "Crate");

    // What such a file refers to must still lie inside the asset folder.
    outside.Write("escape.json", R"({"objects": [{"instance": "../crate.json"}]})");
    EXPECT_THROW(loader.LoadSceneFile(outside.path / "escape.json", SceneFileAccess::AnyLocation),
                 ContentError);
}

TEST(ContentLoader, ASharingLoaderTakesWhatTheSharedOneLoadedAndKeepsItsOwnLoadsToItself) {
    TempFolder root("sharing");
    root.Write("templates/old.json", R"({"name": "Old"})");
    root.Write("templates/new.json", R"({"name": "New"})");
    ContentLoader shared(root.path);
    // Loaded before the sharing loader is made, so that the sharing loader can find it after the
    // file is gone.
    std::shared_ptr<const Template> old = shared.LoadTemplate("templates/old.json");

    // Gone from the folder, so each loader can only answer from what it already holds.
    ContentLoader sharing = ContentLoader::Sharing(shared);
    fs::remove(root.path / "templates/old.json");
    EXPECT_EQ(sharing.LoadTemplate("templates/old.json"), old);
    // This load goes through the sharing loader while the file exists. Once the file is deleted,
    // the sharing loader still returns the same object, while the shared one has to go to the
    // folder and fails.
    std::shared_ptr<const Template> made = sharing.LoadTemplate("templates/new.json");
    fs::remove(root.path / "templates/new.json");
    EXPECT_EQ(sharing.LoadTemplate("templates/new.json"), made);
    EXPECT_THROW(shared.LoadTemplate("templates/new.json"), ContentError);
    EXPECT_EQ(sharing.root(), shared.root());
}

TEST(ContentLoader, WithoutLayersJsonOnlyTheDefaultLayerIsNamed) {
    TempFolder root("nolayers");
    root.Write("scenes/one.json", R"({"objects": [{"name": "A", "layer": "Default"}]})");
    ContentLoader loader(root.path);
    // A layer's index is its place in the table, and -1 stands for a name that is not in it.
    EXPECT_EQ(loader.layers().IndexOf("Default"), 0);
    EXPECT_EQ(loader.layers().IndexOf("Unit"), -1);
    EXPECT_EQ(loader.LoadScene("one").roots()[0]->layer(), 0);
}

}  // namespace
}  // namespace pa::test
