#include <cstdlib>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/window/Window.h"
#include "support/GlWindowFixture.h"

namespace pa::test {
namespace {

// Renders real frames on a real GL context: under SDL's offscreen driver (no display needed) or
// any display. Skipped, saying why, where no GL context can be made at all.
class GlRenderTest : public GlWindowFixture {
protected:
    GlRenderTest() : GlWindowFixture("render test", 320, 180) {}

    SceneObject& Shape(const char* name, PrimitiveShape shape, Vec3 at, Color color) {
        SceneObject& o = world->CreateObject(name);
        auto* m = o.AddComponent<MeshRenderer>();
        m->shape = shape;
        m->color = color;
        o.transform().SetPosition(at);
        return o;
    }
    void Camera(Vec3 at, Vec3 lookAt, Color clear = {0, 0, 0, 1}) {
        SceneObject& o = world->CreateObject("Camera");
        auto* c = o.AddComponent<pa::Camera>();
        c->clearColor = clear;
        o.transform().SetPositionAndRotation(at, LookRotation(lookAt - at));
    }
    void Sun(Vec3 direction, bool shadows = true) {
        SceneObject& o = world->CreateObject("Sun");
        auto* l = o.AddComponent<Light>();
        l->shadows = shadows;
        l->color = {1, 1, 1, 1};
        l->intensity = 0.6f;
        l->ambientColor = {0.3f, 0.3f, 0.3f, 1};
        o.transform().SetRotation(LookRotation(direction));
    }
    Picture Render() { return RenderFrame(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // The pixel at a fraction of the picture (0, 0 top left).
    static Color At(const Picture& p, float fx, float fy) {
        const std::uint8_t* px = p.Pixel(static_cast<int>(fx * static_cast<float>(p.width - 1)),
                                         static_cast<int>(fy * static_cast<float>(p.height - 1)));
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
};

TEST_F(GlRenderTest, DrawsLitBoxesWhereTheCameraSeesThemNotMirrored) {
    Camera(Vec3(0, 0, -6), Vec3(0));
    Sun(Vec3(0.3f, -0.5f, 1), false);
    Shape("Red", PrimitiveShape::Box, Vec3(0), {1, 0, 0, 1});
    Shape("Green", PrimitiveShape::Box, Vec3(2.5f, 0, 0), {0, 1, 0, 1});  // +x: right
    Shape("Blue", PrimitiveShape::Box, Vec3(0, 1.6f, 0), {0, 0, 1, 1});   // +y: up
    Picture p = Render();
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 180);

    Color centre = At(p, 0.5f, 0.5f);
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.1f);
    Color right = At(p, 0.5f + 2.5f / 6 / (2 * 0.577f) / (320.0f / 180) , 0.5f);
    EXPECT_GT(right.g, 0.4f);
    EXPECT_LT(right.r, 0.1f);
    Color top = At(p, 0.5f, 0.5f - 1.6f / 6 / (2 * 0.577f));
    EXPECT_GT(top.b, 0.4f);
    EXPECT_LT(top.r, 0.1f);
    Color corner = At(p, 0.02f, 0.98f);
    EXPECT_EQ(corner, (Color{0, 0, 0, 1}));
    // The lit face is brighter than ambient alone, but not blown out.
    EXPECT_LT(centre.r, 1.0f);
}

TEST_F(GlRenderTest, EachObjectDrawsItsOwnTextureCoordinates) {
    Camera(Vec3(0, 0, -4), Vec3(0));
    Sun(Vec3(0, 0, 1), false);  // straight onto the faces the camera sees
    // Three texels across: red, blue, green.
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    auto texture = Texture::FromTopDownPixels(3, 1, texels);
    texture->smooth = false;
    SceneObject& plain = Shape("Plain", PrimitiveShape::Box, Vec3(-1, 0, 0), {1, 1, 1, 1});
    SceneObject& mapped = Shape("Mapped", PrimitiveShape::Box, Vec3(1, 0, 0), {1, 1, 1, 1});
    plain.GetComponent<MeshRenderer>()->texture = TextureRef(texture);
    auto* m = mapped.GetComponent<MeshRenderer>();
    m->texture = TextureRef(texture);
    ASSERT_TRUE(m->SetUVs(std::vector<Vec2>(24, Vec2(0.9f, 0.5f))));

    auto centreOf = [&](const Picture& p, float x) {
        Mat4 vp = RenderScene::Gather(*world).ViewProjection(320.0f / 180);
        Vec4 c = vp * Vec4(x, 0, -0.5f, 1);
        return At(p, (c.x / c.w + 1) / 2, 0.5f);
    };
    Picture first = Render();
    Color plainCentre = centreOf(first, -1), mappedCentre = centreOf(first, 1);
    EXPECT_GT(plainCentre.b, 0.5f);  // the whole picture on the face: blue in its middle
    EXPECT_LT(plainCentre.g, 0.1f);
    EXPECT_GT(mappedCentre.g, 0.5f);  // its own coordinates: green all over
    EXPECT_LT(mappedCentre.b, 0.1f);
    // A later change reaches the screen too.
    ASSERT_TRUE(m->SetUVs(std::vector<Vec2>(24, Vec2(0.1f, 0.5f))));
    Picture second = Render();
    EXPECT_GT(centreOf(second, 1).r, 0.5f);
    EXPECT_LT(centreOf(second, 1).g, 0.1f);
}

TEST_F(GlRenderTest, AShadowFallsOnTheGroundBelowABox) {
    Camera(Vec3(0, 6, -6), Vec3(0));
    Sun(Vec3(0, -1, 0.001f), true);  // straight down
    SceneObject& ground = Shape("Ground", PrimitiveShape::Plane, Vec3(0), {1, 1, 1, 1});
    ground.transform().SetLocalScale(Vec3(20, 1, 20));
    Shape("Box", PrimitiveShape::Box, Vec3(3, 1.5f, 0), {1, 1, 1, 1});  // floats 1 above the ground
    Picture p = Render();
    auto onPicture = [&](Vec3 w) {
        Vec4 c = RenderScene::Gather(*world).ViewProjection(320.0f / 180) * Vec4(w, 1);
        Vec2 ndc = Vec2(c) / c.w;
        return Vec2((ndc.x + 1) / 2, (1 - ndc.y) / 2);
    };
    // Ground below the box (visible under it from this camera) against open ground as far away.
    Vec2 below = onPicture(Vec3(3, 0, -0.3f));
    Vec2 open = onPicture(Vec3(-3, 0, -0.3f));
    float dark = At(p, below.x, below.y).r;
    float lit = At(p, open.x, open.y).r;
    EXPECT_LT(dark, lit * 0.7f) << "below the box " << dark << ", open ground " << lit;
}

// Dust covers what is behind it; a glowing burst (sparks) adds its light to it, so even half
// faded it is brighter than the blue behind it in every channel, where dust of the same colour
// darkens the blue.
TEST_F(GlRenderTest, GlowingParticlesAddTheirLightAndOthersCoverWhatIsBehind) {
    const Color backdrop{0.2f, 0.2f, 0.6f, 1};
    Camera(Vec3(0, 0, -4), Vec3(0), backdrop);
    const Color ember{1, 0.6f, 0.1f, 0.5f};
    SceneObject& o = world->CreateObject("Burst");
    auto* burst = o.AddComponent<ParticleSystem>();
    burst->startSize = 1.5f;
    burst->startSpeed = 0;
    burst->lifetime = 10;
    burst->burstCount = 1;
    burst->startColor = burst->endColor = ember;
    for (bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "glowing" : "covering");
        burst->glow = glow;
        const Color centre = At(Render(), 0.5f, 0.5f);
        if (glow) {
            EXPECT_GE(centre.r, backdrop.r + 0.4f);
            EXPECT_GE(centre.g, backdrop.g + 0.25f);
            EXPECT_GE(centre.b, backdrop.b);
        } else {
            EXPECT_NEAR(centre.r, ember.r * ember.a + backdrop.r * (1 - ember.a), 0.05f);
            EXPECT_LT(centre.b, backdrop.b - 0.2f);
        }
    }
}

TEST_F(GlRenderTest, TheUIDrawsOverTheSceneWithFillsAndText) {
    Camera(Vec3(0, 0, -6), Vec3(0), {0.2f, 0.2f, 0.2f, 1});
    SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto place = [&](const char* name, Vec2 anchor, Vec2 size) -> SceneObject& {
        SceneObject& o = world->CreateObject(name, &canvas);
        auto* r = o.AddComponent<UIRect>();
        r->SetAnchor(anchor);
        r->pivot = anchor;
        r->size = size;
        return o;
    };
    // A quarter of a radial dial, from the top clockwise: the upper right quarter.
    auto* dial = place("Dial", {0, 0}, {400, 400}).AddComponent<Image>();
    dial->color = {1, 1, 0, 1};
    dial->fillMethod = FillMethod::Radial;
    dial->fillOrigin = FillOrigin::Top;
    dial->SetFillAmount(0.25f);
    // A bar filled to 30% from the left.
    auto* bar = place("Bar", {1, 1}, {400, 100}).AddComponent<Image>();
    bar->color = {0, 1, 1, 1};
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.3f);
    auto* label = place("Label", {1, 0}, {500, 200}).AddComponent<Text>();
    label->text = "Wave 3";
    label->fontSize = 120;
    label->color = {1, 1, 1, 1};

    Picture p = Render();
    // Canvas 1280 x 720 onto 320 x 180: a quarter. The dial spans (0, 0)..(100, 100) pixels.
    auto px = [&](int x, int y) {
        const std::uint8_t* v = p.Pixel(x, y);
        return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, 1};
    };
    EXPECT_EQ(px(75, 25), (Color{1, 1, 0, 1}));   // upper right quarter of the dial
    EXPECT_NEAR(px(25, 25).r, 0.2f, 0.01f);       // upper left: not filled
    EXPECT_NEAR(px(75, 75).r, 0.2f, 0.01f);       // lower right: not filled
    // The bar spans x 220..320, y 155..180: filled up to x = 250.
    EXPECT_EQ(px(230, 170), (Color{0, 1, 1, 1}));
    EXPECT_NEAR(px(280, 170).g, 0.2f, 0.01f);
    // The label's rectangle holds glyph pixels (white) and background between them.
    int white = 0, background = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 195; x < 320; ++x) {
            Color c = px(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            else if (std::abs(c.r - 0.2f) < 0.02f) ++background;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(background, 1000);
}

// A browser can take the GL context away and give it back empty. Everything drawn is rebuilt
// from what the world holds: after every GPU name is gone, the same scene (a shadow, a texture,
// UI text) draws the same picture, and while dropped nothing is drawn and nothing breaks.
TEST_F(GlRenderTest, AfterEveryGpuObjectIsDroppedARebuildDrawsTheSamePicture) {
    Camera(Vec3(0, 6, -6), Vec3(0), {0.2f, 0.2f, 0.2f, 1});
    Sun(Vec3(0.2f, -1, 0.3f), true);
    SceneObject& ground = Shape("Ground", PrimitiveShape::Plane, Vec3(0), {1, 1, 1, 1});
    ground.transform().SetLocalScale(Vec3(20, 1, 20));
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    auto texture = Texture::FromTopDownPixels(3, 1, texels);
    Shape("Box", PrimitiveShape::Box, Vec3(1, 1.5f, 0), {1, 1, 1, 1}).GetComponent<MeshRenderer>()->texture =
        TextureRef(texture);
    SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& labelObject = world->CreateObject("Label", &canvas);
    labelObject.AddComponent<UIRect>()->size = {600, 200};
    auto* label = labelObject.AddComponent<Text>();
    label->text = "Paused";
    label->fontSize = 100;
    label->color = {1, 1, 1, 1};

    const Picture before = Render();
    window->DropGpuObjects(*world);
    // What a lost context leaves: no name made before is valid any more.
    const gl::Functions& gl = window->context()->gl;
    for (GLuint name = 1; name < 4096; ++name) {
        gl.DeleteTextures(1, &name);
        gl.DeleteBuffers(1, &name);
        gl.DeleteVertexArrays(1, &name);
        gl.DeleteFramebuffers(1, &name);
        gl.DeleteProgram(name);
    }
    while (gl.GetError() != GL_NO_ERROR) {
    }  // names that were never programs
    Render();
    EXPECT_FALSE(Renderer::Of(*world).hasBackend());
    window->RebuildGpuObjects(*world);
    const Picture after = Render();

    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i];
    EXPECT_EQ(differing, 0u) << "of " << before.rgba.size() << " bytes";
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace pa::test
