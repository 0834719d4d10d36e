#include "engine/ui/UITraceWatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"

namespace pa {

namespace {

int AlphaBand(float alpha) {
    float a = std::clamp(alpha, 0.0f, 1.0f);
    return a <= 0 ? 0 : a >= 1 ? 2 : 1;
}

}  // namespace

void UITraceWatcher::EndFrame(World& world) {
    Trace* trace = Trace::Of(world);
    if (!trace) return;
    std::erase_if(seen_, [](const auto& entry) { return !entry.first->target; });
    for (SceneObject* o : world.Objects()) {
        // Everything on a canvas, the plain containers that panels often are included.
        if (!o->GetComponentInParent<Canvas>()) continue;
        auto [it, first] = seen_.try_emplace(o->life());
        Seen& seen = it->second;
        const bool visible = o->activeInHierarchy();
        std::string path;
        auto pathOf = [&]() -> const std::string& {
            if (path.empty()) path = Trace::PathOf(*o);
            return path;
        };
        // Only the element that was switched, not everything under it.
        if (!first && o->activeSelf() != seen.active)
            trace->Write(o->activeSelf() ? "ui.show" : "ui.hide", {{"path", pathOf()}});
        seen.active = o->activeSelf();
        if (!visible) continue;
        if (const Text* text = o->GetComponent<Text>(); text && text->enabled() && text->text != seen.text) {
            seen.text = text->text;
            trace->Write("ui.text", {{"path", pathOf()}, {"text", text->text}});
        }
        if (const Image* image = o->GetComponent<Image>(); image && image->fillMethod != FillMethod::None) {
            int fill = static_cast<int>(std::lround(image->fillAmount() * 100));
            if (fill != seen.fill) {
                seen.fill = fill;
                trace->Write("ui.fill", {{"path", pathOf()}, {"fill", fill / 100.0}});
            }
        }
        if (const UIGroup* group = o->GetComponent<UIGroup>()) {
            int band = AlphaBand(group->alpha);
            if (band != seen.alpha) {
                if (seen.alpha >= 0 || band != 2)
                    trace->Write("ui.alpha", {{"path", pathOf()}, {"alpha", Trace::Round(std::clamp(group->alpha, 0.0f, 1.0f))}});
                seen.alpha = band;
            }
        }
    }
}

}  // namespace pa
