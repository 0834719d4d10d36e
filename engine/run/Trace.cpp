/*
 * Turns world events and direct calls into JSON lines on a stream it owns. Each record goes
 * through Write, which stamps it from the world's clock and marks output as pending. The next
 * BeginFrame flushes it, while WriteState flushes at once. The world must still exist when the
 * trace is destroyed, since the destructor unhooks it there.
 */
#include "engine/run/Trace.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace pa {

Trace::Trace(World& world, std::unique_ptr<std::ostream> out) : world_(world), out_(std::move(out)) {
    world_.SetWatcher(this);
}

Trace::~Trace() {
    // Another watcher may have taken the slot since, and clearing it would cut that one off.
    if (world_.watcher() == this) world_.SetWatcher(nullptr);
}

void Trace::ObjectCreated(const SceneObject& object, const SceneObject* original) {
    if (!original) {
        Write("object.create", {{"path", PathOf(object)}});
        return;
    }
    // An original that belongs to a world is identified by its path, one outside any world by its
    // bare name.
    Write("object.create", {{"path", PathOf(object)},
                            {original->world() ? "copyOf" : "template",
                             original->world() ? PathOf(*original) : original->name}});
}

void Trace::ObjectDestroyed(const SceneObject& object) { Write("object.destroy", {{"path", PathOf(object)}}); }

void Trace::SceneAsked(const std::string& scene) { Write("scene.change", {{"scene", scene}}); }

void Trace::SceneLoading(const std::string& scene, std::size_t objects) {
    Write("scene.load", {{"scene", scene}, {"objects", objects}});
}

void Trace::SceneFailed(const std::string& scene, const std::string& error) {
    Write("scene.error", {{"scene", scene}, {"error", error}});
}

Trace* Trace::Of(const World& world) { return world.Service<Trace>(); }

Trace& Trace::Install(World& world, std::unique_ptr<std::ostream> out) {
    return world.AddService(std::make_unique<Trace>(world, std::move(out)));
}

double Trace::Round(double value) {
    // 1.23456 becomes 1.2346; -0.00001 rounds to -0, which equals 0 and so is replaced by plain
    // 0.0.
    double r = std::round(value * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;
}

Trace::Fields Trace::Vector(const Vec3& v) { return Fields::array({Round(v.x), Round(v.y), Round(v.z)}); }

std::string Trace::PathOf(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Invalid UTF-8 in a string is replaced on output instead of making dump throw.
void Trace::Write(std::string_view type, Fields fields) {
    Fields record = {{"frame", world_.time().frameCount}, {"t", Round(world_.time().time)}, {"type", type}};
    // Fields follow the stamp in their given order, but one named frame, t or type overwrites it.
    for (auto& [key, value] : fields.items()) record[key] = std::move(value);
    *out_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    pending_ = true;
}

void Trace::WriteState() {
    Fields objects = Fields::array();
    for (SceneObject* o : world_.Objects()) {
        const Transform& t = o->transform();
        Fields entry = {{"path", PathOf(*o)},
                        {"active", o->activeInHierarchy()},
                        {"position", Vector(t.position())},
                        {"heading", Round(t.eulerAngles().y)},
                        {"scale", Vector(t.lossyScale())}};
        // Holds a reference to entry, so components must add their fields before entry is moved
        // into the array.
        TraceState state(entry);
        for (const auto& c : o->components())
            if (c->IsAlive()) c->DescribeState(state);
        objects.push_back(std::move(entry));
    }
    Write("state", {{"objects", std::move(objects)}});
    out_->flush();
}

bool Trace::good() const { return static_cast<bool>(*out_); }

void Trace::BeginFrame(World&) {
    // A run that crashes or is killed still leaves every frame it finished in the file.
    if (!pending_) return;
    out_->flush();
    pending_ = false;
}

}  // namespace pa
