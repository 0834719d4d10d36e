#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/math/Math.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIScreenLayer.h"

namespace pa {

class Button;
class Canvas;
class Component;
class Joystick;
class SceneObject;
class World;

// The screen UI of a world: lays out every canvas, hands pointer and key input to buttons and
// joysticks at the start of each frame (so the frame's updates see this frame's clicks and stick
// axes), and draws through its painter when the renderer calls Paint after the 3D scene (no
// painter headless: nothing is drawn, everything else works the same).
//
// Input positions are reference pixels of a 1280 x 720 canvas at the current window size (see
// Input); canvases with other reference settings get them converted.
class UISystem : public WorldService {
public:
    // The UI lays out the canvases of `world`.
    explicit UISystem(World& world) : world_(&world) {}

    static UISystem& Of(World& world);

    // The window's drawable size in pixels; 1280 x 720 when there is no window.
    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels);

    // One laid-out UI object, in drawing order (later over earlier).
    struct Element {
        SceneObject* object = nullptr;
        Canvas* canvas = nullptr;
        UIRectArea rect;         // canvas reference pixels
        float canvasScale = 1;   // window pixels per canvas reference pixel
        float alpha = 1;         // the groups' common alpha
        bool interactable = true;
        bool blocksRaycasts = true;
        bool raycastTarget = false;  // an image, text, button or joystick that takes pointers
        Button* button = nullptr;    // the object's button and joystick, if any
        Joystick* joystick = nullptr;
    };
    // Every active UI object of every canvas, in drawing order.
    std::vector<Element> Layout() const;

    // The topmost object that takes a pointer at `point` (input reference pixels), or none.
    SceneObject* HitTest(Vec2 point) const;

    // Layers over every canvas (see UIScreenLayer), drawn in the order added; the last added is
    // offered pointers first.
    void AddScreenLayer(std::shared_ptr<UIScreenLayer> layer);
    void RemoveScreenLayer(const UIScreenLayer* layer);
    const std::vector<std::shared_ptr<UIScreenLayer>>& screenLayers() const { return layers_; }

    // Drawable pixels per millimetre of the screen, where the platform knows it (a phone's
    // browser); 0 elsewhere. Touch targets use it (see TouchTarget).
    float pixelsPerMillimetre() const { return pixelsPerMillimetre_; }
    // Throws std::invalid_argument for a negative or non-finite density (0: not a touch screen).
    void SetPixelsPerMillimetre(float ppmm);

    // Where the painter finds its fonts: the asset folder's fonts/, the source tree's until the
    // runtime says otherwise.
    const std::filesystem::path& fontFolder() const { return fontFolder_; }
    void SetFontFolder(std::filesystem::path folder) { fontFolder_ = std::move(folder); }

    void SetPainter(std::unique_ptr<UIPainter> painter) { painter_ = std::move(painter); }
    bool hasPainter() const { return painter_ != nullptr; }
    // What would be drawn now.
    UIDrawList BuildDrawList() const;
    // Draws the UI through the painter, if there is one.
    void Paint();

    void BeginFrame(World& world) override;

private:
    Vec2 ToCanvas(Vec2 inputPoint, const Element& e) const;
    const Element* HitElement(const std::vector<Element>& elements, Vec2 point) const;
    Component* HandlerAt(const std::vector<Element>& elements, Vec2 point) const;
    void ProcessInput(World& world);
    Vec2 ToScreen(Vec2 inputPoint) const;
    UIScreenLayer* LayerTakingPress(Vec2 screenPoint) const;
    bool HasLayer(const UIScreenLayer* layer) const;
    void LetGo(int pointerId, Component* captured);

    World* world_ = nullptr;
    Vec2 screen_{1280, 720};
    std::unique_ptr<UIPainter> painter_;
    float pixelsPerMillimetre_ = 0;
    std::filesystem::path fontFolder_ = std::filesystem::path(PA_SOURCE_ASSETS) / "fonts";
    std::map<int, Ref<Component>> captures_;  // pointer id -> the button or joystick it pressed
    std::vector<std::shared_ptr<UIScreenLayer>> layers_;
    std::map<int, const UIScreenLayer*> layerCaptures_;  // pointer id -> the layer that took it
};

}  // namespace pa
