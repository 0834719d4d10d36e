#pragma once

#include <string>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include <gtest/gtest.h>

namespace pa::test {

// A world with one 1280 x 720 canvas and helpers to place elements on it and to touch it.
// Usable as a fixture and, for tables of cases, as a plain object (a fresh scene per case).
class UIScene {
public:
    static constexpr float FrameDt = 1.0f / 60.0f;
    World world{1};
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(FrameDt);
    }

    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas* canvas = canvasObject.AddComponent<Canvas>();
    const PlayServices services = InstallPlayServices(world);
    UISystem& ui = services.ui;
    Input& input = services.input;

    // An element whose anchors are one point, with its pivot there, at `position`.
    SceneObject& Place(const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0),
                       SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent ? parent : &canvasObject);
        auto* r = o.AddComponent<UIRect>();
        r->SetAnchor(anchor);
        r->pivot = anchor;
        r->size = size;
        o.transform().SetLocalPosition(Vec3(position, 0));
        return o;
    }

    UIRectArea RectOf(const SceneObject& o) { return *UILayout::RectOf(o, ui.screenSize()); }

    void Press(int id, Vec2 at) {
        input.QueuePointer(Input::PointerAction::Down, id, at);
        RunFrames(1);
    }
    void MoveTo(int id, Vec2 at) {
        input.QueuePointer(Input::PointerAction::Move, id, at);
        RunFrames(1);
    }
    void Release(int id, Vec2 at) {
        input.QueuePointer(Input::PointerAction::Up, id, at);
        RunFrames(1);
    }
};

class UITestScene : public ::testing::Test, public UIScene {};

}  // namespace pa::test
