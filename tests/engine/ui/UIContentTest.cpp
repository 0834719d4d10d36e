/*
 * Writes a small asset folder, loads its scene through ContentLoader and checks how UI components
 * take their settings from JSON. Load splices two fragments of fields into a fixed scene, whose
 * textures SetUp has written beforehand. A tree that loads is moved into a World before its
 * components are looked up and used. A bad setting has to throw ContentError during the load, with
 * a message that points at the mistake.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/FieldContext.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// An asset folder with one HUD scene whose button, image and label are given as JSON.
class UIContentTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Tests within one process share the path, so TearDown has to empty it.
    fs::path root = fs::temp_directory_path() / ("pa-ui-content-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "textures");
        // Four RGBA pixels, top row first: red and green, then blue and white. The row stride
        // passed below is 8 bytes, two pixels of four bytes.
        const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        stbi_write_png((root / "textures" / "avatar.png").c_str(), 2, 2, 4, pixels, 8);
        std::ofstream(root / "textures" / "broken.png") << "not a picture";
    }
    void TearDown() override { fs::remove_all(root); }

    // Both arguments are pasted in as raw JSON members after "type", so they need at least one
    // field, commas between fields, and no braces or trailing comma.
    ObjectTree Load(const std::string& image, const std::string& button) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the loader opens it.
        std::ofstream(root / "scenes" / "hud.json") << R"({"objects": [
            {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
              {"name": "Skill", "components": [
                {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [140, 140]},
                {"type": "Image", )" + image + R"(},
                {"type": "Text", "text": "Skill", "alignment": "lower-center"},
                {"type": "Button", )" + button + R"(}]}]}]})";
        ContentLoader loader(root);
        return loader.LoadScene("hud");
    }
};

TEST_F(UIContentTest, UIComponentsReadTheirFieldsFromContent) {
    ObjectTree tree = Load(R"("sprite": "textures/avatar.png", "fillMethod": "radial", "fillOrigin": "top",
                              "fillAmount": 1.5)",
                           R"("key": "k", "onClick": [{"target": "@HUD/Skill", "component": "Image",
                              "call": "SetFillAmount", "arg": 0.25}])");
    World world;
    world.Adopt(std::move(tree));
    SceneObject* skill = world.FindObject("Skill");
    ASSERT_NE(skill, nullptr);
    auto* image = skill->GetComponent<Image>();
    EXPECT_EQ(image->fillMethod, FillMethod::Radial);
    EXPECT_EQ(image->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // clamped
    ASSERT_TRUE(image->sprite);
    ASSERT_TRUE(image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->width, 2);
    // Rows are kept bottom up: the picture's top-left red pixel is the last row's first.
    EXPECT_EQ(image->sprite->texture->Pixel(0, 1)[0], 255);
    EXPECT_EQ(skill->GetComponent<Text>()->alignment, TextAlignment::LowerCenter);
    auto* button = skill->GetComponent<Button>();
    EXPECT_EQ(button->key, Key::K);
    // The click runs the onClick entry from the JSON at once: it finds the Image on HUD/Skill and
    // calls SetFillAmount with 0.25, replacing the clamped 1.0. No frame is needed in between.
    button->Click();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(UIContentTest, BadUISettingsAreClearContentErrors) {
    struct Case {
        const char* image;
        const char* button;
        const char* mentions;
    };
    // A case spoils one field and keeps the rest loadable, so the error can be traced to that
    // field. For a wrong enum value the message has to name an accepted one, such as "radial" in
    // place of "diagonal".
    const Case cases[] = {
        {R"("fillMethod": "diagonal")", R"("key": null)", "\"radial\""},
        {R"("fillOrigin": 2)", R"("key": null)", "\"top\""},
        {R"("color": [1, 1])", R"("key": null)", "colour"},
        {R"("sprite": "textures/broken.png")", R"("key": null)", "broken.png"},
        {R"("sprite": "textures/none.png")", R"("key": null)", "none.png"},
        {R"("color": [1, 1, 1])", R"("key": "warp")", "key name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        try {
            Load(c.image, c.button);
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pa::test
