/*
 * Redraws the bars from scratch on each update: it hides them all, then shows, places and fills
 * one for each hurt receptor that OverheadPoint can place. BarFor keeps one bar per receptor in
 * bars_ and builds it on first need, so later frames reuse it. The last step drops entries whose
 * receptor or frame is gone.
 */
#include "game/player/FoeHealthBars.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/player/OverheadPoint.h"
#include "game/player/PlayerControl.h"
#include "game/units/DamageReceptor.h"

namespace pa::game {

void FoeHealthBars::Describe(TypeBuilder<FoeHealthBars>& t) {
    t.Field("player", &FoeHealthBars::player);
    t.Field("barSize", &FoeHealthBars::barSize);
    t.Field("backColor", &FoeHealthBars::backColor);
    t.Field("fillColor", &FoeHealthBars::fillColor);
}

int FoeHealthBars::shownCount() const {
    return static_cast<int>(std::count_if(bars_.begin(), bars_.end(), [](const Bar& b) {
        return b.frame && b.frame->activeSelf();
    }));
}

// The reference points into bars_, and adding a bar may move the others, so use it before the next
// call. An entry that has lost its frame is passed over and a new one made; OnUpdate erases the
// old one.
FoeHealthBars::Bar& FoeHealthBars::BarFor(DamageReceptor& receptor) {
    for (Bar& b : bars_)
        if (b.receptor.get() == &receptor && b.frame) return b;
    World& w = world();
    SceneObject& frame = w.CreateObject("HealthBar", &object());
    auto* rect = frame.AddComponent<UIRect>();
    rect->SetAnchor(Vec2(0));
    rect->pivot = Vec2(0.5f, 1);
    rect->size = barSize;
    auto* back = frame.AddComponent<Image>();
    back->color = backColor;
    back->raycastTarget = false;
    SceneObject& fill = w.CreateObject("Fill", &frame);
    fill.AddComponent<UIRect>()->Stretch(2);
    auto* image = fill.AddComponent<Image>();
    image->color = fillColor;
    image->fillMethod = FillMethod::Horizontal;
    image->raycastTarget = false;
    bars_.push_back({Ref<DamageReceptor>(&receptor), Ref<SceneObject>(&frame), Ref<Image>(image)});
    return bars_.back();
}

void FoeHealthBars::OnUpdate() {
    World& w = world();
    PlayerControl* controls = player ? player.get() : ScenePlayer(w);
    const DamageReceptor* own = controls ? controls->receptor.get() : nullptr;

    for (Bar& b : bars_)
        if (b.frame) b.frame->SetActive(false);
    for (DamageReceptor* r : w.FindActive<DamageReceptor>()) {
        // Full health shows no bar: at 100 of 100 the receptor is skipped, at 40 of 100 its bar is
        // filled to 0.4.
        if (r == own || r->isDead || r->durability <= 0 || r->durability >= r->maxDurability) continue;
        const SceneObject& thing = r->object();
        const auto at = OverheadPoint(w, object(), thing.transform().position() + Vec3(0, OverheadHeight(thing), 0));
        if (!at) continue;
        Bar& bar = BarFor(*r);
        bar.frame->SetActive(true);
        bar.frame->transform().SetLocalPosition(Vec3(*at, 0));
        if (Image* fill = bar.fill.get()) fill->SetFillAmount(r->durability / r->maxDurability);
    }
    // Bars of what is gone go with it.
    std::erase_if(bars_, [&w](Bar& b) {
        // A living receptor keeps its entry unless the frame is gone. When only the receptor is
        // gone, the frame must be destroyed here, before the entry holding its reference is
        // erased.
        if (b.receptor || !b.frame) return !b.frame;
        w.Destroy(*b.frame);
        return true;
    });
}

// No update will hide the bars while this is disabled, so they would stay frozen on screen. The
// entries are kept for reuse.
void FoeHealthBars::OnDisable() {
    for (Bar& b : bars_)
        if (b.frame) b.frame->SetActive(false);
}

PA_REGISTER_COMPONENT(FoeHealthBars)

}  // namespace pa::game
