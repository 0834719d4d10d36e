/*
 * Builds, copies and merges object trees that belong to no world. The object list owns the nodes,
 * while parent links and the root list are plain pointers into it, so both must be kept in step.
 * Cloning takes two passes: one builds the hierarchy and records each original with its copy, the
 * next copies component fields through that map.
 */
#include "engine/core/ObjectTree.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentType.h"

namespace pa {

ObjectTree::~ObjectTree() {
    // Unlink the whole hierarchy first, so destruction order does not matter.
    for (auto& o : objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
}

SceneObject& ObjectTree::Create(std::string name, SceneObject* parent) {
    // Each object has its own allocation, so the returned reference and the root pointers stay
    // valid when the list grows.
    objects_.push_back(std::make_unique<SceneObject>(std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) {
        o.transform().SetParent(&parent->transform(), false);
    } else {
        roots_.push_back(&o);
    }
    return o;
}

SceneObject& ObjectTree::CloneFrom(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject& copy = CloneRecursive(original, parent, map, pairs);
    // Fields last: every copy exists, so references inside the original subtree can be remapped.
    for (auto& [from, to] : pairs)
        for (const FieldInfo& field : from->type().fields()) field.copy(*from, *to, map);
    return copy;
}

SceneObject& ObjectTree::CloneRecursive(
    const SceneObject& original, SceneObject* parent, CloneMap& map,
    std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject& copy = Create(original.name, parent);
    copy.activeSelf_ = original.activeSelf_;
    copy.layer_ = original.layer_;
    const Transform& t = original.transform();
    copy.transform().SetLocalPosition(t.localPosition());
    copy.transform().SetLocalRotation(t.localRotation());
    copy.transform().SetLocalScale(t.localScale());
    map.Add(original, copy);
    map.Add(original.transform(), copy.transform());
    for (const auto& c : original.components()) {
        if (!c->IsAlive()) continue;
        // The copy has no world yet, so attaching only stores the component and OnCreate does not
        // run before the fields are copied.
        Component* made = copy.AttachComponent(c->type().Create(), c->type());
        made->SetEnabled(c->enabled());
        map.Add(*c, *made);
        pairs.emplace_back(c.get(), made);
    }
    // The parent's copy exists before its children are visited, so each child can be linked as it
    // is made.
    for (const Transform* child : t.children())
        if (child->IsAlive()) CloneRecursive(child->object(), &copy, map, pairs);
    return copy;
}

void ObjectTree::Absorb(ObjectTree&& other, SceneObject* parent) {
    for (SceneObject* r : other.roots_) {
        if (parent) r->transform().SetParent(&parent->transform(), false);
        else roots_.push_back(r);
    }
    // Only ownership moves; the objects stay at their addresses, so the roots linked or listed
    // above remain valid.
    for (auto& o : other.objects_) objects_.push_back(std::move(o));
    other.objects_.clear();
    other.roots_.clear();
}

}  // namespace pa
