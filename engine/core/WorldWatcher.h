#pragma once

#include <cstddef>
#include <string>

namespace pa {

class SceneObject;

// What a world tells the one who records its run (the run's trace, engine/run/Trace.h): the
// object model sits under the run's services and cannot name them, so it reports through this.
class WorldWatcher {
public:
    virtual ~WorldWatcher() = default;

    // An object made by CreateObject (no original), or copied from `original` (a live object,
    // `original->world()` set, or a template's root) once the copy has come to life.
    virtual void ObjectCreated(const SceneObject& object, const SceneObject* original) = 0;
    // An object destroyed by Destroy, as it stops being alive (scene changes destroy silently).
    virtual void ObjectDestroyed(const SceneObject& object) = 0;
    // LoadScene asked for `scene` at the end of this frame.
    virtual void SceneAsked(const std::string& scene) = 0;
    // A scene of `objects` objects replaces the current one; none of them has come to life yet.
    virtual void SceneLoading(const std::string& scene, std::size_t objects) = 0;
    // The scene asked for could not be loaded; the current one goes on.
    virtual void SceneFailed(const std::string& scene, const std::string& error) = 0;
};

}  // namespace pa
