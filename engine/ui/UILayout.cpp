/*
 * Computes where UI objects lie and what their groups impose on them, afresh on each call. FrameOf
 * climbs from the object to its topmost canvas, then works back down, deriving each frame from its
 * parent's with ChildFrame. The group queries walk the same parents but do not stop at the canvas.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace pa {

UIRectArea UIFrame::Rect() const {
    // A negative scale swaps the corners, so they are sorted again.
    Vec2 a = origin + scale * localMin;
    Vec2 b = origin + scale * localMax;
    return {glm::min(a, b), glm::max(a, b)};
}

UIFrame UIFrame::Root(Vec2 size) { return {Vec2(0), Vec2(1), Vec2(0), size}; }

namespace UILayout {

// In a 200x100 root, a child with centred anchors and pivot, size 100x100, no offset and unit
// scale gets origin (100, 50) and local corners (-50, -50) and (50, 50), hence the rectangle (50,
// 0)..(150, 100).
UIFrame ChildFrame(const UIFrame& parent, const SceneObject& child) {
    Vec2 anchorMin(0), anchorMax(1), pivot(0.5f), sizeDelta(0);
    if (const UIRect* r = child.GetComponent<UIRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        sizeDelta = r->size;
    }
    const Transform& t = child.transform();
    const Vec2 parentSize = parent.localMax - parent.localMin;
    const Vec2 boxMin = parent.localMin + anchorMin * parentSize;
    const Vec2 boxMax = parent.localMin + anchorMax * parentSize;
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    const Vec2 pivotInParent = boxMin + pivot * (boxMax - boxMin) + Vec2(t.localPosition());
    UIFrame f;
    // The child's position is in the parent's units, so the parent's scale applies to it; the
    // child's own scale does not.
    f.origin = parent.origin + parent.scale * pivotInParent;
    f.scale = parent.scale * Vec2(t.localScale());
    f.localMin = -pivot * size;
    f.localMax = (Vec2(1) - pivot) * size;
    return f;
}

// Keeps climbing after the first hit, so a nested canvas yields to the outermost.
Canvas* CanvasOf(const SceneObject& object) {
    Canvas* top = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

std::optional<UIFrame> FrameOf(const SceneObject& object, Vec2 screen) {
    Canvas* canvas = CanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const SceneObject*> chain;
    // The canvas object itself stays out of the chain, so its own transform and UIRect do not
    // affect the frame.
    for (const SceneObject* o = &object; o != &canvas->object(); o = o->parent()) chain.push_back(o);
    UIFrame f = UIFrame::Root(canvas->Size(screen));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
    return f;
}

std::optional<UIRectArea> RectOf(const SceneObject& object, Vec2 screen) {
    auto f = FrameOf(object, screen);
    if (!f) return std::nullopt;
    return f->Rect();
}

namespace {
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn fn) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (UIGroup* g : o->GetComponents<UIGroup>())
            if (g->enabled()) fn(*g);
}
float Clamp01Safe(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Each alpha is clamped before multiplying, so a group at 3 cannot brighten another at 0.5. NaN
// counts as 0, and no groups gives 1.
float GroupAlpha(const SceneObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const UIGroup& g) { a *= Clamp01Safe(g.alpha); });
    return a;
}

bool GroupsInteractable(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const UIGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool GroupsBlockRaycasts(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const UIGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace UILayout

}  // namespace pa
