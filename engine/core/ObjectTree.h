#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace pa {

class CloneMap;

// A tree of objects that is not (yet) in a world: what the content loader builds, what a
// template holds, and what a clone is made in before it joins the world. Owns its objects.
class ObjectTree {
public:
    ObjectTree() = default;
    ObjectTree(ObjectTree&&) = default;
    ObjectTree& operator=(ObjectTree&&) = default;
    ~ObjectTree();

    // A new object, under `parent` (which must belong to this tree) or as a root.
    SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    // The first root: a template has exactly one.
    SceneObject* root() const { return roots_.empty() ? nullptr : roots_.front(); }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    bool empty() const { return objects_.empty(); }

    // Deep copy of `original` and its descendants into this tree: every component is made anew
    // and its editor fields copied, with references into the original subtree pointing at the
    // copies. Returns the copy of `original`, a root of this tree unless `parent` is given.
    SceneObject& CloneFrom(const SceneObject& original, SceneObject* parent = nullptr);

    // Moves every object of `other` into this tree; its roots become roots here unless
    // `parent` is given.
    void Absorb(ObjectTree&& other, SceneObject* parent = nullptr);

private:
    friend class World;
    SceneObject& CloneRecursive(const SceneObject& original, SceneObject* parent, CloneMap& map,
                                std::vector<std::pair<const Component*, Component*>>& pairs);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

// A stored object tree that can be cloned into the scene: a hero, a level, a projectile.
class Template : public Asset {
public:
    ObjectTree tree;
    const SceneObject& root() const { return *tree.root(); }
};

using TemplateRef = AssetRef<Template>;

}  // namespace pa
