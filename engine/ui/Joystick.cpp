#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

namespace pa {

void Joystick::SetDisplacement(Vec2 d) {
    const float range = std::max(movementRange, 0.0f);
    auto axis = [range](float v) {
        if (std::isnan(v)) return 0.0f;
        return std::round(std::clamp(v, -range, range));
    };
    axes_ = Vec2(axis(d.x), axis(d.y));
    MoveHandle();
}

void Joystick::EndDrag() {
    dragPointer_ = -1;
    axes_ = Vec2(0);
    MoveHandle();
}

void Joystick::MoveHandle() {
    Transform* h = handle.get();
    if (!h) return;
    if (!handleRestKnown_) {
        handleRest_ = h->localPosition();
        handleRestKnown_ = true;
    }
    // UI space runs y downwards; the axes run y upwards. The handle's parent may be scaled.
    Vec3 parentScale(1);
    for (Transform* p = h->parent(); p; p = p->parent()) parentScale *= p->localScale();
    auto safe = [](float s) { return std::abs(s) > 1e-6f ? s : 1.0f; };
    Vec3 offset(axes_.x / safe(parentScale.x), -axes_.y / safe(parentScale.y), 0);
    h->SetLocalPosition(handleRest_ + offset);
}

void Joystick::OnStart() {
    if (Transform* h = handle.get()) {
        handleRest_ = h->localPosition();
        handleRestKnown_ = true;
    }
}

void Joystick::OnDisable() {
    // A stick that is switched off lets go: it must not keep a unit running.
    if (isDragged() || axes_ != Vec2(0)) EndDrag();
}

void Joystick::Describe(TypeBuilder<Joystick>& t) {
    t.Field("movementRange", &Joystick::movementRange);
    t.Field("handle", &Joystick::handle);
}

PA_REGISTER_COMPONENT(Joystick)

}  // namespace pa
