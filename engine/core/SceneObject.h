#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace pa {

class Component;
class ComponentType;
class World;
template <class T>
ComponentType& ComponentTypeOf();

// An object of a scene (or of a template): a name, an active flag, a physics layer, a transform
// and its components. Objects live in a World or, detached, in a Template's tree.
class SceneObject : public Object {
public:
    // A detached object with no components; World::CreateObject makes one inside a world.
    explicit SceneObject(std::string objectName = "Object");
    ~SceneObject() override;

    std::string name;

    // Its pose and place in the hierarchy; always there.
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The world it lives in; none for an object of a template's tree.
    World* world() const { return world_; }

    // The physics layer, 0..31 (the layer table names them).
    int layer() const { return layer_; }
    // Sets the physics layer; throws std::out_of_range outside 0..31.
    void SetLayer(int layer);

    // Its own active flag, whatever its ancestors'.
    bool activeSelf() const { return activeSelf_; }
    // True when it and every ancestor are active: only then do its components run.
    bool activeInHierarchy() const;
    // Sets its own flag; components below that start or stop running get OnEnable / OnDisable.
    void SetActive(bool active);

    // The parent's object, or none at the root.
    SceneObject* parent() const;
    // The children's objects, in order.
    std::vector<SceneObject*> children() const;
    // A descendant by slash-separated names ("Canvas/Menu/Quit"), or none.
    SceneObject* Find(std::string_view path);

    // Components.
    // Adds a new component of class T (registered with PA_REGISTER_COMPONENT) and returns it;
    // in a world it comes to life at once (OnCreate, then OnEnable when active).
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
    }
    // The same, by type; returns the new component.
    Component* AddComponent(const ComponentType& type);
    // Adds an already made component (used by the loader and by clones); returns it.
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);

    // Every component, destroyed ones included until the frame's end reclaims them.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first live component of class T (or derived from it) on this object, or none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every live component of class T on this object, in order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* c : transform_.children())
            if (T* t = c->object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every one of them in this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Depth-first list of this object and every descendant.
    void CollectSubtree(std::vector<SceneObject*>& out);

private:
    friend class Transform;
    friend class World;
    friend class Component;
    friend class ObjectTree;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const Transform* c : transform_.children())
            c->object().CollectInChildren(out, includeInactive);
    }

    // Delivers OnEnable / OnDisable after the effective active state of this subtree changed.
    void OnHierarchyActiveChanged(bool wasActive);
    void RefreshEnabledState();

    Transform transform_;
    World* world_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t worldSlot_ = ~std::uint32_t{0};  // its place in the world's list of objects
};

}  // namespace pa

namespace pa {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace pa
