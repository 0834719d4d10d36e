/*
 * Moves a camera one damped step per call towards the view at the given index, and reports the
 * glide to the trace. The velocity carried between calls makes the motion smooth, so one instance
 * should serve one camera. The glide state only decides what is traced: the camera is damped
 * towards its view whether or not a glide is under way.
 */
#include "game/menus/CameraGlide.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa::game {

void CameraGlide::Step(World& world, Transform& camera, const std::vector<Ref<Transform>>& views, int index,
                       float smoothTime) {
    if (index < 0 || static_cast<size_t>(index) >= views.size()) return;
    const Ref<Transform>& view = views[static_cast<size_t>(index)];
    if (!view) return;
    const Vec3 from = camera.position();
    const Vec3 to = view->position();
    Trace* trace = Trace::Of(world);
    // A new view, or a camera pushed off its own, starts a glide.
    if (gliding_ != index && glm::distance(from, to) > ArriveDistance) {
        // Set even without a trace. Switching views halfway replaces the index but keeps the
        // velocity, so the camera bends towards the new view without a jolt.
        gliding_ = index;
        if (trace)
            trace->Write("camera.glide", {{"object", Trace::PathOf(camera.object())}, {"view", index},
                                          {"from", Trace::Vector(from)}, {"to", Trace::Vector(to)}});
    }
    camera.SetPosition(SmoothDamp(from, to, velocity_, smoothTime, world.time().deltaTime));
    if (gliding_ != index) return;
    const Vec3 at = camera.position();
    const bool arrived = glm::distance(at, to) <= ArriveDistance;
    if (trace)
        trace->Write(arrived ? "camera.arrive" : "camera.move",
                     {{"object", Trace::PathOf(camera.object())}, {"view", index}, {"position", Trace::Vector(at)}});
    if (arrived) gliding_ = -1;
}

}  // namespace pa::game
