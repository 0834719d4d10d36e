#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace pa {

// The on-screen stick. While a finger (or the mouse) that went down on it drags it, its two axes
// are the drag's displacement from the stick's rest point (the centre of its rectangle) in
// reference pixels — x positive to the right, y positive upwards — each clamped by itself to
// plus or minus `movementRange` and rounded to whole units; so a full diagonal reads about 141
// at the default range. Released, both are 0. While no finger drags it, it follows the
// gamepad or scripted stick of the input (scaled by `movementRange`).
//
// `handle`, when set, is moved by the displacement so the player sees the stick follow.
class Joystick final : public Component {
public:
    float movementRange = 100;
    Ref<Transform> handle;

    float horizontalVirtualAxis() const { return axes_.x; }
    float verticalVirtualAxis() const { return axes_.y; }
    bool isDragged() const { return dragPointer_ >= 0; }

    // The UI system drives these; tests may too. `displacement` is in reference pixels with
    // y upwards.
    void BeginDrag(int pointerId) { dragPointer_ = pointerId; }
    void EndDrag();
    int dragPointer() const { return dragPointer_; }
    void SetDisplacement(Vec2 displacement);

    static void Describe(TypeBuilder<Joystick>& t);
    void OnStart() override;
    void OnDisable() override;

private:
    void MoveHandle();
    Vec2 axes_{0};
    int dragPointer_ = -1;
    Vec3 handleRest_{0};
    bool handleRestKnown_ = false;
};

}  // namespace pa
