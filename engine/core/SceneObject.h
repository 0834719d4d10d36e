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
    explicit SceneObject(std::string objectName = "Object");
    ~SceneObject() override;

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World* world() const { return world_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    SceneObject* parent() const;
    std::vector<SceneObject*> children() const;
    // A descendant by slash-separated names.
    SceneObject* Find(std::string_view path);

    // Components.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
    }
    Component* AddComponent(const ComponentType& type);
    // Adds an already made component (used by the loader and by clones).
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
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
