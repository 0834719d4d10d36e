/*
 * Turns the scene's canvases into a flat list of placed elements, then uses that list to route
 * input and to build what is painted. Layout recomputes the list on every call, lower things
 * first: drawing reads it forwards, hit testing backwards, so what is seen on top is pressed
 * first. ProcessInput remembers, per pointer id, which component or screen layer took the press,
 * and keeps feeding that one until release. Three coordinate spaces meet here: input points (1280
 * x 720 reference), window pixels, and each canvas's own reference pixels.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/math/Finite.h"

namespace pa {

namespace {

// The reference settings input positions are given in.
const Vec2 InputReference{1280, 720};
// Passed to CanvasScaleFactor together with InputReference by both ToCanvas and ToScreen; the two
// must use the same values, or layers and canvases would disagree about where a pointer is.
constexpr float InputMatch = 0.5f;

// What one object brings to the UI, from a single look at each of its components: the walk
// runs every frame over every UI object, so it neither allocates nor asks twice.
struct ObjectUI {
    bool hasUI = false;           // an image, text, button or joystick, enabled or not
    bool takesPointers = false;   // an enabled raycast image or text, or an enabled button/joystick
    Button* button = nullptr;     // the first of each, as GetComponent finds it
    Joystick* joystick = nullptr;
};

// The UI's component classes are final, so the type a component was made as says exactly
// what it is; that is far cheaper than a dynamic_cast, which compares type names here.
template <class T>
T* As(Component* c) {
    // Exact type equality: a component of a class derived from T would yield null here, so this
    // holds only while the UI classes stay final.
    return &c->type() == &ComponentTypeOf<T>() ? static_cast<T*>(c) : nullptr;
}

// Narrows `alpha`, `interactable` and `blocks` in place by the groups found on `o`. The whole
// component list is read before the caller uses them, so a group counts for its object even when
// it is listed after the image or button it affects.
ObjectUI LookAt(const SceneObject& o, float& alpha, bool& interactable, bool& blocks) {
    ObjectUI ui;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (!c->IsAlive()) continue;
        if (const auto* g = As<UIGroup>(c)) {
            if (!g->enabled()) continue;
            // Out-of-range alphas are clamped before multiplying, and NaN counts as 0, so the
            // product stays within 0..1: a 0.5 group inside a 0.5 group gives 0.25.
            alpha *= std::isnan(g->alpha) ? 0.0f : std::clamp(g->alpha, 0.0f, 1.0f);
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        } else if (const auto* i = As<Image>(c)) {
            ui.hasUI = true;
            ui.takesPointers = ui.takesPointers || (i->enabled() && i->raycastTarget);
        } else if (const auto* t = As<Text>(c)) {
            ui.hasUI = true;
            ui.takesPointers = ui.takesPointers || (t->enabled() && t->raycastTarget);
        } else if (auto* b = As<Button>(c)) {
            ui.hasUI = true;
            // Only the first button decides, even if it is disabled; a second, enabled one on the
            // same object adds nothing. Joysticks below work the same way.
            if (!ui.button) {
                ui.button = b;
                ui.takesPointers = ui.takesPointers || b->enabled();
            }
        } else if (auto* j = As<Joystick>(c)) {
            ui.hasUI = true;
            if (!ui.joystick) {
                ui.joystick = j;
                ui.takesPointers = ui.takesPointers || j->enabled();
            }
        }
    }
    return ui;
}

// Depth-first walk of one canvas. The group values are passed by value, so what LookAt changes for
// an object reaches its descendants but not its siblings. Parents are appended before their
// children, which puts children on top both for drawing and for hits.
struct Walk {
    Canvas* canvas;
    float canvasScale;
    std::vector<UISystem::Element>* out;

    void Visit(SceneObject& o, const UIFrame& frame, float alpha, bool interactable, bool blocks) {
        const ObjectUI ui = LookAt(o, alpha, interactable, blocks);
        // An object with no UI component gets no element, yet its frame and groups still apply to
        // its children.
        if (ui.hasUI) {
            UISystem::Element e;
            e.object = &o;
            e.canvas = canvas;
            e.rect = frame.Rect();
            e.canvasScale = canvasScale;
            e.alpha = alpha;
            e.interactable = interactable;
            e.blocksRaycasts = blocks;
            e.raycastTarget = ui.takesPointers;
            e.button = ui.button;
            e.joystick = ui.joystick;
            out->push_back(e);
        }
        for (Transform* child : o.transform().children()) {
            SceneObject& c = child->object();
            // Skipping an inactive child drops its whole subtree.
            if (!c.IsAlive() || !c.activeSelf()) continue;
            Visit(c, UILayout::ChildFrame(frame, c), alpha, interactable, blocks);
        }
    }
};

}  // namespace

UISystem& UISystem::Of(World& world) { return world.RequireService<UISystem>(); }

void UISystem::SetPixelsPerMillimetre(float ppmm) {
    pixelsPerMillimetre_ = RequireWithin(ppmm, 0, std::numeric_limits<float>::max(), "UISystem::SetPixelsPerMillimetre");
}

void UISystem::SetScreenSize(Vec2 pixels) {
    // NaN fails both comparisons too, so an unusable size leaves the previous one in place.
    if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

std::vector<UISystem::Element> UISystem::Layout() const {
    std::vector<Element> out;
    if (!world_) return out;
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_->FindActive<Canvas>()) {
        // A canvas inside another is laid out as part of the outer one.
        if (UILayout::CanvasOf(c->object()) == c) canvases.push_back(c);
    }
    // Stable, so canvases with equal sortOrder keep the order FindActive gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        Walk walk{c, c->ScaleFactor(screen_), &out};
        walk.Visit(c->object(), UIFrame::Root(c->Size(screen_)), 1, true, true);
    }
    return out;
}

// Goes from input units to window pixels, then to the canvas's reference pixels. With an input
// scale of 1.5 and a canvas scale of 2, x = 400 becomes 600 in the window and 300 on the canvas.
Vec2 UISystem::ToCanvas(Vec2 inputPoint, const Element& e) const {
    float inputScale = CanvasScaleFactor(screen_, InputReference, InputMatch);
    return inputPoint * inputScale / e.canvasScale;
}

// The result points into `elements`, so it must not outlive that vector.
const UISystem::Element* UISystem::HitElement(const std::vector<Element>& elements, Vec2 point) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Skipped elements let the search go on to what lies below. `interactable` is not asked
        // here: a switched-off button still stops the press, it just does not click.
        if (!it->raycastTarget || !it->blocksRaycasts) continue;
        if (it->rect.Contains(ToCanvas(point, *it))) return &*it;
    }
    return nullptr;
}

SceneObject* UISystem::HitTest(Vec2 point) const {
    auto elements = Layout();
    const Element* e = HitElement(elements, point);
    return e ? e->object : nullptr;
}

Component* UISystem::HandlerAt(const std::vector<Element>& elements, Vec2 point) const {
    const Element* e = HitElement(elements, point);
    if (!e) return nullptr;
    // The press belongs to the nearest button or joystick at or above what was hit; a picture
    // on a button presses the button.
    for (SceneObject* o = e->object; o; o = o->parent()) {
        // A disabled handler is passed over and the climb goes on to its ancestors. On one object
        // an enabled joystick wins over a button.
        if (Joystick* j = o->GetComponent<Joystick>(); j && j->enabled()) return j;
        if (Button* b = o->GetComponent<Button>(); b && b->enabled()) return b;
        // Checked after the handlers, so a button or joystick on the canvas object itself still
        // counts.
        if (o == &e->canvas->object()) break;
    }
    return nullptr;
}

void UISystem::BeginFrame(World& world) {
    ProcessInput(world);
}

Vec2 UISystem::ToScreen(Vec2 inputPoint) const {
    return inputPoint * CanvasScaleFactor(screen_, InputReference, InputMatch);
}

void UISystem::AddScreenLayer(std::shared_ptr<UIScreenLayer> layer) {
    if (layer && !HasLayer(layer.get())) layers_.push_back(std::move(layer));
}

void UISystem::RemoveScreenLayer(const UIScreenLayer* layer) {
    std::erase_if(layers_, [&](const auto& l) { return l.get() == layer; });
    // Captures hold raw pointers, so they must go with the layer. A pointer it had taken then gets
    // no Release and is ignored until it is pressed again.
    std::erase_if(layerCaptures_, [&](const auto& entry) { return entry.second == layer; });
}

bool UISystem::HasLayer(const UIScreenLayer* layer) const {
    return std::any_of(layers_.begin(), layers_.end(), [&](const auto& l) { return l.get() == layer; });
}

// Asks the last added layer first, the reverse of the drawing order. Press may act on the layer,
// so the search stops at the first one that accepts.
UIScreenLayer* UISystem::LayerTakingPress(Vec2 screenPoint) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->Press(screenPoint)) return it->get();
    return nullptr;
}

// `captured` may be null when the component is gone; both casts then give null. The pointer id
// check keeps a second finger on a stick from ending the first finger's drag.
void UISystem::LetGo(int pointerId, Component* captured) {
    if (auto* b = dynamic_cast<Button*>(captured)) b->pressed_ = false;
    if (auto* j = dynamic_cast<Joystick*>(captured); j && j->dragPointer() == pointerId) j->EndDrag();
}

void UISystem::ProcessInput(World& world) {
    Input& input = Input::Of(world);
    input.Advance(world.time().frameCount);
    const std::vector<Element> elements = Layout();
    // Only a held pointer asks where its button or joystick lies now.
    std::unordered_map<const SceneObject*, const Element*> byObject;
    // The map is filled on the first question and points into `elements`, which stays unchanged
    // for the rest of the call.
    auto elementOf = [&](const Component& c) -> const Element* {
        if (byObject.empty())
            for (const Element& e : elements) byObject[e.object] = &e;
        auto it = byObject.find(&c.object());
        return it == byObject.end() ? nullptr : it->second;
    };

    for (const Element& e : elements)
        if (e.button) e.button->hovered_ = false;

    // Under a full-screen layer the canvases hold nothing: a finger on the joystick when the
    // cover came up does not keep steering, a half-pressed button does not click later.
    const bool covered =
        std::any_of(layers_.begin(), layers_.end(), [](const auto& l) { return l->CoversScreen(); });
    if (covered) {
        for (auto& [id, captured] : captures_) LetGo(id, captured.get());
        // A finger still down when the cover goes away has no capture any more, so it does nothing
        // until its next press.
        captures_.clear();
    }

    // Held as Ref rather than raw pointers, so a button destroyed by an earlier click's handler is
    // skipped when its turn comes.
    std::vector<Ref<Button>> clicks;
    for (const Input::Pointer& p : input.pointers()) {
        // Press and release are both handled in one pass over the pointer, so a tap that starts
        // and ends within a single frame still clicks.
        if (p.pressed) {
            if (const UIScreenLayer* layer = LayerTakingPress(ToScreen(p.pressPosition))) {
                layerCaptures_[p.id] = layer;
            } else if (!covered) {
                Component* handler = HandlerAt(elements, p.pressPosition);
                // Stored even when nothing was hit: the null capture makes a pointer that slides
                // onto a button later leave it alone.
                captures_[p.id] = Ref<Component>(handler);
                if (auto* j = dynamic_cast<Joystick*>(handler)) {
                    if (!j->isDragged()) j->BeginDrag(p.id);
                } else if (auto* b = dynamic_cast<Button*>(handler)) {
                    b->pressed_ = true;
                }
            }
        }
        if (auto taken = layerCaptures_.find(p.id); taken != layerCaptures_.end()) {
            if (p.released) {
                const UIScreenLayer* layer = taken->second;
                layerCaptures_.erase(taken);
                for (const auto& l : layers_)
                    if (l.get() == layer) l->Release(ToScreen(p.pressPosition), ToScreen(p.position));
            }
            continue;
        }
        auto captured = captures_.find(p.id);
        if (captured == captures_.end()) continue;
        Component* target = captured->second.get();
        const Element* e = target ? elementOf(*target) : nullptr;
        if (auto* j = dynamic_cast<Joystick*>(target); j && j->dragPointer() == p.id) {
            // The drag also ends when the stick no longer has an element, for instance because its
            // object was made inactive.
            if (p.released || !e) {
                j->EndDrag();
            } else {
                // With the stick's centre at (200, 500) and the finger at (230, 460), d is (30,
                // -40); flipping y gives the stick (30, 40), right and up. SetDisplacement does
                // the clamping.
                Vec2 d = ToCanvas(p.position, *e) - e->rect.center();
                j->SetDisplacement(Vec2(d.x, -d.y));
            }
        } else if (auto* b = dynamic_cast<Button*>(target)) {
            bool inside = e && e->rect.Contains(ToCanvas(p.position, *e));
            b->hovered_ = b->hovered_ || (inside && !p.released);
            if (p.released) {
                b->pressed_ = false;
                // A click needs the release inside the button that was pressed; sliding off and
                // back on still counts. Both the groups above and the button itself must be
                // interactable.
                if (inside && e->interactable && b->interactable) clicks.emplace_back(b);
            }
        }
        if (p.released) captures_.erase(captured);
    }
    // Captures of pointers that are gone (the list is rebuilt each frame) are dropped.
    std::erase_if(captures_, [&](const auto& entry) {
        // The predicate also lets go of the component, so a pointer that vanished without a
        // release leaves no button pressed and no stick dragged.
        if (input.FindPointer(entry.first)) return false;
        LetGo(entry.first, entry.second.get());
        return true;
    });
    std::erase_if(layerCaptures_, [&](const auto& entry) { return !input.FindPointer(entry.first); });

    // The mouse hovering with no button held highlights what it is over.
    if (auto mouse = input.mousePosition(); mouse && !input.FindPointer(0) && !covered)
        if (auto* b = dynamic_cast<Button*>(HandlerAt(elements, *mouse))) b->hovered_ = true;

    // Runs after the pointers, so a stick released this frame already takes the input's stick
    // value: 0.5 at a range of 100 reads 50.
    for (const Element& e : elements) {
        if (Button* b = e.button;
            b && b->enabled() && b->key && input.GetKeyDown(*b->key) && e.interactable && b->interactable)
            clicks.emplace_back(b);
        if (Joystick* j = e.joystick; j && j->enabled() && !j->isDragged())
            j->SetDisplacement(input.stick() * j->movementRange);
    }

    // Clicks run last: a handler may change or remove the UI itself.
    for (const Ref<Button>& b : clicks)
        if (b) b->Click();
}

UIDrawList UISystem::BuildDrawList() const {
    UIDrawList list;
    const std::vector<Element> elements = Layout();
    // Button tints apply to their target images.
    std::unordered_map<const Image*, Color> tints;
    // A separate pass, because a button may tint an image that comes earlier in the list than
    // itself. If two buttons share a target, the later one's tint wins.
    for (const Element& e : elements)
        if (const Button* b = e.button; b && b->enabled()) {
            const Image* target = b->targetImage ? b->targetImage.get() : e.object->GetComponent<Image>();
            if (target) tints[target] = b->CurrentTint();
        }
    for (const Element& e : elements) {
        if (e.alpha <= 0) continue;
        // Canvas reference pixels to window pixels, the space draw items use.
        const Vec2 pmin = e.rect.min * e.canvasScale, pmax = e.rect.max * e.canvasScale;
        // An object's images all go in before its texts, so a label lies over its own picture
        // whatever the component order.
        for (const Image* img : e.object->GetComponents<Image>()) {
            if (!img->enabled()) continue;
            UIDrawItem item;
            item.kind = UIDrawItem::Kind::Image;
            item.min = pmin;
            item.max = pmax;
            Color c = img->color;
            if (auto t = tints.find(img); t != tints.end())
                c = {c.r * t->second.r, c.g * t->second.g, c.b * t->second.b, c.a * t->second.a};
            // Image, tint and group alphas multiply: 0.8 with a tint of 0.5 in a group of 0.5 ends
            // at 0.2.
            c.a *= e.alpha;
            item.color = c;
            if (img->sprite) {
                item.texture = img->sprite->texture;
                item.uvMin = img->sprite->uvMin;
                item.uvMax = img->sprite->uvMax;
            }
            item.fillMethod = img->fillMethod;
            item.fillOrigin = img->fillOrigin;
            item.fillClockwise = img->fillClockwise;
            item.fillAmount = img->fillAmount();
            // Fill amount matters only with a fill method; an unfilled image shows whole even at
            // amount 0.
            if (item.color.a <= 0 || (item.fillMethod != FillMethod::None && item.fillAmount <= 0)) continue;
            list.push_back(std::move(item));
        }
        for (const Text* txt : e.object->GetComponents<Text>()) {
            if (!txt->enabled() || txt->text.empty() || txt->fontSize <= 0) continue;
            UIDrawItem item;
            item.kind = UIDrawItem::Kind::Text;
            item.min = pmin;
            item.max = pmax;
            item.color = txt->color;
            item.color.a *= e.alpha;
            if (item.color.a <= 0) continue;
            item.text = txt->text;
            // Font size scales with the canvas like the rectangle does: 28 at a scale of 1.5 is 42
            // window pixels.
            item.fontPixels = static_cast<float>(txt->fontSize) * e.canvasScale;
            item.alignment = txt->alignment;
            item.bold = txt->bold;
            item.wrap = txt->wrap;
            item.shadow = txt->shadow;
            list.push_back(std::move(item));
        }
    }
    for (const auto& layer : layers_) layer->AppendDrawItems(list, screen_);
    return list;
}

void UISystem::Paint() {
    // Without a painter the draw list is not even built.
    if (painter_) painter_->Paint(BuildDrawList(), screen_);
}

}  // namespace pa
