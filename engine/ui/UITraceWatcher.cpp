/*
 * Polls UI components and turns differences into trace events. BeginFrame only brings the element
 * list up to date, so that each object's active state from before the updates is on record.
 * EndFrame then compares every live element with its record, writes what differs and stores the
 * new value as the next baseline. Both do nothing for a world without a trace. Refresh carries
 * known elements over whole, because a rebuilt one would have its text and fill written again.
 */
#include "engine/ui/UITraceWatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/run/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"

namespace pa {

namespace {

// Coarse bands keep a fade from writing an event per frame: alphas 1, 0.7, 0.3 and 0 fall in bands
// 2, 1, 1 and 0, which makes two events.
int AlphaBand(float alpha) {
    float a = std::clamp(alpha, 0.0f, 1.0f);
    return a <= 0 ? 0 : a >= 1 ? 2 : 1;
}

}  // namespace

void UITraceWatcher::Refresh(const std::vector<SceneObject*>& objects) {
    std::unordered_map<const SceneObject*, Element> kept;
    // An object that died gives null here, so its history goes with it.
    for (Element& e : elements_)
        if (SceneObject* o = e.object.get()) kept.emplace(o, std::move(e));
    elements_.clear();
    for (SceneObject* o : objects) {
        // Everything on a canvas, the plain containers that panels often are included.
        if (!o->GetComponentInParent<Canvas>()) continue;
        if (auto it = kept.find(o); it != kept.end()) {
            elements_.push_back(std::move(it->second));
            continue;
        }
        // The present active state is the baseline, so a new object writes no ui.show. The empty
        // shownText and the fill of -1 make EndFrame write its first non-empty text and its first
        // fill.
        Element e;
        e.object = o;
        e.text = o->GetComponent<Text>();
        e.image = o->GetComponent<Image>();
        e.group = o->GetComponent<UIGroup>();
        e.path = Trace::PathOf(*o);
        e.active = o->activeSelf();
        elements_.push_back(std::move(e));
    }
    // The full list is kept, objects off any canvas included, since both frame hooks compare it
    // with world.Objects() as it is.
    objects_ = objects;
}

void UITraceWatcher::BeginFrame(World& world) {
    if (!Trace::Of(world)) return;
    const std::vector<SceneObject*> objects = world.Objects();
    if (objects != objects_) Refresh(objects);
}

void UITraceWatcher::EndFrame(World& world) {
    Trace* trace = Trace::Of(world);
    if (!trace) return;
    const std::vector<SceneObject*> objects = world.Objects();
    // Only live objects are listed, so the same addresses in the same order are the same objects.
    if (objects != objects_) Refresh(objects);
    for (Element& e : elements_) {
        const SceneObject* o = e.object.get();
        if (!o) continue;
        // Only the element that was switched, not everything under it.
        const bool switchedOff = e.active && !o->activeSelf();
        if (o->activeSelf() != e.active) {
            e.active = o->activeSelf();
            trace->Write(e.active ? "ui.show" : "ui.hide", {{"path", e.path}});
        }
        // A group faded out and switched off in the same frame still reached its alpha.
        if (switchedOff) WriteAlpha(*trace, e);
        // Text and fill that change while hidden stay unwritten; the difference is still there,
        // and is written, at the end of the frame that shows the element.
        if (!o->activeInHierarchy()) continue;
        if (const Text* text = e.text.get(); text && text->enabled() && text->text != e.shownText) {
            e.shownText = text->text;
            trace->Write("ui.text", {{"path", e.path}, {"text", text->text}});
        }
        if (const Image* image = e.image.get(); image && image->fillMethod != FillMethod::None) {
            // Comparing whole hundredths hides tiny steps: 0.751 and 0.754 are both 75, while
            // 0.756 becomes 76 and is written as 0.76.
            int fill = static_cast<int>(std::lround(image->fillAmount() * 100));
            if (fill != e.fill) {
                e.fill = fill;
                trace->Write("ui.fill", {{"path", e.path}, {"fill", fill / 100.0}});
            }
        }
        WriteAlpha(*trace, e);
    }
}

void UITraceWatcher::WriteAlpha(Trace& trace, Element& e) {
    const UIGroup* group = e.group.get();
    if (!group) return;
    const int band = AlphaBand(group->alpha);
    if (band == e.alpha) return;
    // A group first seen fully opaque is the normal case and is only remembered; one first seen at
    // a lower alpha is written.
    if (e.alpha >= 0 || band != 2)
        trace.Write("ui.alpha", {{"path", e.path}, {"alpha", Trace::Round(std::clamp(group->alpha, 0.0f, 1.0f))}});
    e.alpha = band;
}

}  // namespace pa
