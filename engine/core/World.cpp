#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace pa {

World::World(std::uint64_t seed) : random_(seed) {}

std::string World::ServiceName(const std::type_info& type) { return detail::DemangledName(type); }

World::~World() {
    // Tear down without callbacks into game code: the world is going away as a whole.
    scheduler_.Clear();
    components_.clear();
    ++componentsVersion_;
    for (auto& o : objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    services_.clear();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(std::move(name)));
    SceneObject& o = *objects_.back();
    o.world_ = this;
    if (parent) o.transform().SetParent(&parent->transform(), false);
    if (watcher_) watcher_->ObjectCreated(o, nullptr);
    return o;
}

std::vector<SceneObject*> World::Adopt(ObjectTree&& tree) {
    std::vector<SceneObject*> roots = tree.roots_;
    std::vector<SceneObject*> adopted;
    adopted.reserve(tree.objects_.size());
    for (auto& o : tree.objects_) {
        o->world_ = this;
        adopted.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    tree.objects_.clear();
    tree.roots_.clear();
    BringToLife(adopted);
    return roots;
}

void World::BringToLife(const std::vector<SceneObject*>& objects) {
    // Everything is registered and created before anything is enabled, so OnEnable can rely on
    // every component of the new objects having run OnCreate.
    std::vector<Component*> fresh;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) {
            RegisterComponent(*c);
            fresh.push_back(c.get());
        }
    for (Component* c : fresh) {
        if (!c->IsAlive()) continue;
        c->created_ = true;
        c->OnCreate();
    }
    for (Component* c : fresh)
        if (c->IsAlive()) NotifyEnabledState(*c);
}

SceneObject& World::Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                          SceneObject* parent) {
    ObjectTree tree;
    SceneObject& copy = tree.CloneFrom(original);
    copy.transform().SetPositionAndRotation(position, rotation);
    if (parent) copy.transform().SetParent(&parent->transform(), true);
    Adopt(std::move(tree));
    if (watcher_) watcher_->ObjectCreated(copy, &original);
    return copy;
}

SceneObject& World::Clone(const SceneObject& original, SceneObject* parent) {
    ObjectTree tree;
    SceneObject& copy = tree.CloneFrom(original);
    if (parent) copy.transform().SetParent(&parent->transform(), false);
    Adopt(std::move(tree));
    if (watcher_) watcher_->ObjectCreated(copy, &original);
    return copy;
}

void World::RegisterComponent(Component& c) {
    components_.push_back(&c);
    ++componentsVersion_;
}

const std::vector<World::Typed>& World::OfType(std::type_index type, void* (*cast)(Component*)) const {
    TypedList& typed = byType_[type];
    if (typed.version != componentsVersion_) {
        typed.version = componentsVersion_;
        typed.list.clear();
        for (Component* c : components_)
            if (void* as = cast(c)) typed.list.push_back({c, as});
    }
    return typed.list;
}

void World::ForEachService(const std::function<void(WorldService&)>& fn) {
    // By index, so that a service installed while the hooks run cannot invalidate the loop.
    for (size_t i = 0; i < services_.size(); ++i) fn(*services_[i]);
}

void World::NotifyEnabledState(Component& c) {
    if (!c.created_) return;
    bool want = c.IsAlive() && c.IsActiveAndEnabled();
    if (want && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
    } else if (!want && c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void World::Destroy(SceneObject& object, float delay) {
    if (!object.IsAlive()) return;
    if (delay <= 0) {
        if (watcher_) watcher_->ObjectDestroyed(object);
        DestroyNow(object);
        return;
    }
    Ref<SceneObject> target(object);
    scheduler_.After(object, time_.time, delay, [this, target] {
        if (!target) return;
        if (watcher_) watcher_->ObjectDestroyed(*target);
        DestroyNow(*target);
    });
}

void World::Destroy(Component& component, float delay) {
    if (!component.IsAlive()) return;
    if (delay <= 0) {
        DestroyComponentNow(component);
        return;
    }
    Ref<Component> target(component);
    scheduler_.After(component, time_.time, delay, [this, target] {
        if (target) DestroyComponentNow(*target);
    });
}

void World::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    // Everything reads as none before any farewell callback runs.
    std::vector<Component*> farewell;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (!c->IsAlive()) continue;
            c->MarkDestroyed();
            farewell.push_back(c.get());
        }
        o->MarkDestroyed();
        o->transform_.MarkDestroyed();
    }
    object.transform_.DetachFromParent();
    for (Component* c : farewell) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        if (c->created_) c->OnDestroy();
    }
    pendingReclaim_ = true;
}

void World::DestroyComponentNow(Component& component) {
    component.MarkDestroyed();
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
    if (component.created_) component.OnDestroy();
    pendingReclaim_ = true;
}

void World::Reclaim() {
    if (!pendingReclaim_) return;
    pendingReclaim_ = false;
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    ++componentsVersion_;
    for (auto& o : objects_) {
        if (!o->IsAlive()) {
            // Its whole subtree goes with it; unlink so destruction order does not matter.
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        } else {
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
    std::erase_if(kept_, [](const std::shared_ptr<detail::Life>& l) { return !l->target; });
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->IsAlive()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->IsAlive() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o->IsAlive() && o->name == name) return o.get();
    return nullptr;
}

size_t World::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const auto& o) { return o->IsAlive(); }));
}

void World::KeepAcrossScenes(SceneObject& object) {
    if (object.parent()) object.transform().SetParent(nullptr, true);
    if (!IsKept(object)) kept_.push_back(object.life());
}

bool World::IsKept(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const auto& l : kept_)
            if (l->target == o) return true;
    return false;
}

void World::LoadScene(std::string name) {
    if (watcher_) watcher_->SceneAsked(name);
    pendingScene_ = std::move(name);
}

void World::LoadSceneNow(const std::string& name) {
    if (!sceneSource_) throw std::logic_error("no scene source is set");
    ObjectTree tree = sceneSource_(name);  // throws before anything changes
    ReplaceScene(std::move(tree), name);
}

void World::ReplaceScene(ObjectTree&& tree, const std::string& name) {
    ForEachService([&](WorldService& s) { s.BeforeSceneChange(*this); });
    for (SceneObject* root : RootObjects())
        if (!IsKept(*root)) DestroyNow(*root);
    Reclaim();
    sceneName_ = name;
    // Before the new objects come to life, so that what they do shows under their scene.
    if (watcher_) watcher_->SceneLoading(name, tree.objects().size());
    Adopt(std::move(tree));
    ForEachService([&](WorldService& s) { s.AfterSceneChange(*this); });
}

void World::LimitPhysicsSteps(int maxStepsPerFrame) {
    if (maxStepsPerFrame < 0) throw std::invalid_argument("a negative physics step limit");
    physicsStepLimit_ = maxStepsPerFrame;
}

void World::StepPhysics() {
    if (time_.deltaTime <= 0) return;
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ >= Time::fixedDeltaTime - 1e-6) {
        physicsAccumulator_ -= Time::fixedDeltaTime;
        if (physicsStepLimit_ > 0 && ++steps > physicsStepLimit_) {
            // The steps that did not run, this one included; the remainder below one step
            // goes with them, as it would have started the next.
            const long long dropped = 1 + static_cast<long long>(
                (physicsAccumulator_ + 1e-6) / Time::fixedDeltaTime);
            physicsAccumulator_ = 0;
            physicsStepsDropped_ += dropped;
            break;
        }
        ForEachService([&](WorldService& s) { s.FixedStep(*this, Time::fixedDeltaTime); });
    }
}

void World::RunStarts() {
    // By index: components created by a start-up are started in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ || !c->created_ || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStart();
    }
}

void World::RunUpdates() {
    // Components created during this pass wait for their start-up in the next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->IsAlive() && c->IsActiveAndEnabled()) c->OnUpdate();
    }
}

void World::Frame(float unscaledDeltaTime) {
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    ++time_.frameCount;

    ForEachService([&](WorldService& s) { s.BeginFrame(*this); });
    StepPhysics();
    RunStarts();
    RunUpdates();
    if (time_.deltaTime > 0) scheduler_.Process(time_.time);
    Reclaim();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        try {
            LoadSceneNow(name);
        } catch (const std::exception& e) {
            log_.Error("cannot load scene \"" + name + "\": " + e.what());
            if (watcher_) watcher_->SceneFailed(name, e.what());
        }
    }
    ForEachService([&](WorldService& s) { s.EndFrame(*this); });
}

}  // namespace pa
