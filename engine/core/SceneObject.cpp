/*
 * Ties a scene object's active flag, layer and components to its transform, which holds the
 * hierarchy. Parent, child and path queries go through the transform and map the result back to
 * objects. Attaching a component or changing the effective active state leads to world
 * notifications, which an object without a world skips.
 */
#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace pa {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("SceneObject::SetLayer: " + std::to_string(layer) + " is not a layer (0 to 31)");
    layer_ = layer;
    transform_.Touch();  // the physics layer re-reads filters of touched objects
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes, for comparison afterwards. Under an inactive parent both
    // readings are false, so flipping this flag notifies no component.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveChanged(wasActive);
}

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    for (Transform* t : transform_.children())
        if (t->IsAlive()) out.push_back(&t->object());
    return out;
}

SceneObject* SceneObject::Find(std::string_view path) {
    Transform* t = transform_.Find(path);
    return t ? &t->object() : nullptr;
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    return AttachComponent(type.Create(), type);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component,
                                        const ComponentType& type) {
    // This pointer stays valid after the move below, even if OnCreate adds components and the
    // vector grows, because the vector holds owning pointers.
    Component* c = component.get();
    c->object_ = this;
    c->type_ = &type;
    components_.push_back(std::move(component));
    if (world_ && IsAlive()) {
        // OnCreate comes before the enabled state is reported, so setup precedes the first
        // OnEnable.
        world_->RegisterComponent(*c);
        c->created_ = true;
        c->OnCreate();
        world_->NotifyEnabledState(*c);
    }
    return c;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_.children())
        if (c->IsAlive()) c->object().CollectSubtree(out);
}

void SceneObject::RefreshEnabledState() {
    if (!world_) return;
    for (auto& c : components_)
        if (c->IsAlive()) world_->NotifyEnabledState(*c);
}

void SceneObject::OnHierarchyActiveChanged(bool wasActive) {
    if (!world_ || activeInHierarchy() == wasActive) return;
    // The subtree is listed before any callback runs, so a callback that reparents objects does
    // not disturb the loop.
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    for (SceneObject* o : subtree) o->RefreshEnabledState();
}

}  // namespace pa
