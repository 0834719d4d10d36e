/*
 * Builds an ObjectTree from one parsed scene or template, depth first: an object is created under
 * its parent, then given its properties, its components and its children. Templates and assets
 * named on the way come from the ContentLoader, which is told the file and JSON path that asked.
 * Work that needs the whole tree is put off with Defer and run by Finish. A failed check throws
 * ContentError, so a half-built tree is never returned.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/GameFile.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonExcerpt.h"

namespace pa {

namespace {

constexpr double MaxPlacement = 1e5;

// At the top of a document the path is empty and the key stands alone: "name" for a template's
// root, "objects[0].name" for a scene's first object.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Ends the message about an unknown field, so that a misspelt key is shown next to the names that
// would have worked.
std::string FieldList(const ComponentType& type) {
    if (type.fields().empty()) return " (it has no fields)";
    std::string list;
    for (const FieldInfo& f : type.fields()) list += (list.empty() ? "" : ", ") + f.name;
    return " (its fields: " + list + ")";
}

}  // namespace

ContentReader::ContentReader(ContentLoader& loader, std::string file)
    : loader_(loader), file_(std::move(file)) {}

ObjectTree ContentReader::ReadScene(const nlohmann::json& doc) {
    // FindInFile goes by this flag to decide where a path after '@' starts, so it is set before
    // any object is read.
    isTemplate_ = false;
    if (!doc.is_object() || !doc.contains("objects"))
        Fail("", "expected a scene: an object with \"objects\": [ ... ]");
    CheckKeys(doc, {"objects"}, "");
    const nlohmann::json& list = doc["objects"];
    if (!list.is_array()) Fail("objects", "expected a list of objects, got " + detail::JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) ReadObject(list[i], Index("objects", i), nullptr);
    return Finish();
}

ObjectTree ContentReader::ReadTemplate(const nlohmann::json& doc) {
    isTemplate_ = true;
    if (!doc.is_object()) Fail("", "expected a template: one object, its root");
    // With an empty path, places are given from the template's root: its first child is
    // "children[0]".
    ReadObject(doc, "", nullptr);
    return Finish();
}

// Name lookups go through tree_, so the fixups must run before it is moved out. A fixup must not
// call Defer itself: growing fixups_ would invalidate the loop that is running it.
ObjectTree ContentReader::Finish() {
    // Every object exists now, so references can find their targets.
    for (auto& fixup : fixups_) fixup();
    fixups_.clear();
    return std::move(tree_);
}

void ContentReader::Fail(const std::string& jsonPath, const std::string& message) {
    throw ContentError(file_, jsonPath, message);
}

// The closure runs only in Finish, after the whole document has been read, so whatever it captures
// by reference must live until then. Locals of the calling method do not.
void ContentReader::Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }

std::shared_ptr<const Asset> ContentReader::LoadAsset(std::type_index kind, const std::string& path,
                                                      const std::string& jsonPath) {
    ContentLoader::Site site{file_, jsonPath};
    return loader_.LoadAssetFrom(kind, path, &site);
}

int ContentReader::LayerIndex(const std::string& name, const std::string& jsonPath) {
    int index = loader_.layers().IndexOf(name);
    if (index < 0) Fail(jsonPath, "unknown layer " + Quote(name) + " (layers.json does not name it)");
    return index;
}

void ContentReader::CheckSceneName(const std::string& name, const std::string& jsonPath) {
    if (std::string problem = SceneNameProblem(loader_.folder_, name); !problem.empty()) Fail(jsonPath, problem);
}

// Stops at the first key outside `allowed`, so that a misspelt key is an error and not silently
// ignored. `j` must be an object, since key() throws for the iterators of other kinds; callers
// check that first. Only this level is judged; nested values are checked where they are read.
void ContentReader::CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                              const std::string& path) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (known) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Fail(Join(path, it.key()), "unknown key " + Quote(it.key()) + " (expected one of: " + list + ")");
    }
}

SceneObject& ContentReader::ReadObject(const nlohmann::json& j, const std::string& path,
                                       SceneObject* parent) {
    if (!j.is_object()) Fail(path, "expected an object, got " + detail::JsonTypeName(j));
    // An instance allows other keys than a plain object, so it is split off before the keys are
    // checked.
    if (j.contains("instance")) return ReadInstance(j, path, parent);
    CheckKeys(j, {"name", "active", "layer", "position", "rotation", "scale", "components", "children"},
              path);
    // Made under its parent before its contents are read, because components and children need an
    // object to go on. "Object" remains its name when the file gives none.
    SceneObject& object = tree_.Create("Object", parent);
    ReadProperties(j, path, object);
    if (j.contains("components")) ReadComponents(j["components"], Join(path, "components"), object);
    if (j.contains("children")) ReadChildren(j["children"], Join(path, "children"), object);
    return object;
}

// The order of steps matters. The template's copy comes first, then this entry's own properties
// replace those of the copied root, then overrides change what the template brought. The entry's
// own components and children are added last, so overrides cannot name them, and a child added
// here cannot make an override's path ambiguous.
SceneObject& ContentReader::ReadInstance(const nlohmann::json& j, const std::string& path,
                                         SceneObject* parent) {
    CheckKeys(j, {"instance", "name", "active", "layer", "position", "rotation", "scale", "overrides",
                  "components", "children"},
              path);
    std::string instancePath = Join(path, "instance");
    if (!j["instance"].is_string()) Fail(instancePath, "expected the asset path of a template");
    ContentLoader::Site site{file_, instancePath};
    std::shared_ptr<const Template> source = loader_.LoadTemplateFrom(j["instance"].get<std::string>(), &site);
    // The copy remaps the template's own references to the copied objects.
    SceneObject& object = tree_.CloneFrom(source->root(), parent);
    ReadProperties(j, path, object);
    if (j.contains("overrides")) ReadOverrides(j["overrides"], Join(path, "overrides"), object);
    if (j.contains("components")) ReadComponents(j["components"], Join(path, "components"), object);
    if (j.contains("children")) ReadChildren(j["children"], Join(path, "children"), object);
    return object;
}

// Changes only what `j` mentions, which lets one method fill a new object, adjust the root of an
// instance and move the target of an override. Unknown keys go unnoticed here, so callers run
// CheckKeys first.
void ContentReader::ReadProperties(const nlohmann::json& j, const std::string& path,
                                   SceneObject& object) {
    if (j.contains("name")) {
        const nlohmann::json& name = j["name"];
        // A '/' separates the names in references and override paths, so an object with one in its
        // name could not be reached by Descend.
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('/') != std::string::npos)
            Fail(Join(path, "name"), "expected a non-empty name without '/', got " + Excerpt(name));
        object.name = name.get<std::string>();
    }
    if (j.contains("active")) {
        bool active = true;
        FieldCodec<bool>::Read(j["active"], active, *this, Join(path, "active"));
        object.SetActive(active);
    }
    if (j.contains("layer")) {
        const nlohmann::json& layer = j["layer"];
        if (!layer.is_string()) Fail(Join(path, "layer"), "expected a layer name, got " + detail::JsonTypeName(layer));
        object.SetLayer(LayerIndex(layer.get<std::string>(), Join(path, "layer")));
    }
    // Far beyond any level yet well inside what single-precision physics can still resolve.
    const detail::NumberRule placement{-MaxPlacement, MaxPlacement, true};
    Vec3 v;
    if (j.contains("position")) {
        // The codec and the range check both come before the setter, so a refused vector never
        // reaches the transform. Rotation and scale follow the same order.
        FieldCodec<Vec3>::Read(j["position"], v, *this, Join(path, "position"));
        detail::CheckNumbers(j["position"], placement, *this, Join(path, "position"));
        object.transform().SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
        FieldCodec<Vec3>::Read(j["rotation"], v, *this, Join(path, "rotation"));
        detail::CheckNumbers(j["rotation"], placement, *this, Join(path, "rotation"));
        object.transform().SetLocalEulerAngles(v);
    }
    // The test is for exactly 0: [1, 0, 1] is refused at "scale[1]", while 0.001 passes.
    if (j.contains("scale")) {
        FieldCodec<Vec3>::Read(j["scale"], v, *this, Join(path, "scale"));
        detail::CheckNumbers(j["scale"], placement, *this, Join(path, "scale"));
        // A zero axis flattens the object and everything under it to nothing; a negative one
        // mirrors it, which may be meant.
        for (int axis = 0; axis < 3; ++axis)
            if (v[axis] == 0)
                Fail(Join(path, "scale") + "[" + std::to_string(axis) + "]", "a scale cannot be 0 (an object scaled to nothing)");
        object.transform().SetLocalScale(v);
    }
}

// Serves both component entries and overrides. The result refers to the registry's own entry, and
// ReadOverrides relies on that when it compares types by address.
const ComponentType& ContentReader::TypeOf(const nlohmann::json& j, const std::string& path) {
    std::string typePath = Join(path, "type");
    // contains() has to come first: on a const json, [] with an absent key is undefined behaviour.
    if (!j.contains("type") || !j["type"].is_string()) Fail(typePath, "expected a component type name");
    const std::string& name = j["type"].get_ref<const std::string&>();
    const ComponentType* type = TypeRegistry::Find(name);
    if (!type) Fail(typePath, "unknown component type " + Quote(name));
    return *type;
}

void ContentReader::ReadComponents(const nlohmann::json& list, const std::string& path,
                                   SceneObject& object) {
    if (!list.is_array()) Fail(path, "expected a list of components, got " + detail::JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        std::string p = Index(path, i);
        const nlohmann::json& c = list[i];
        if (!c.is_object()) Fail(p, "expected a component {\"type\": ..., fields...}, got " + detail::JsonTypeName(c));
        const ComponentType& type = TypeOf(c, p);
        if (!type.CanCreate())
            Fail(Join(p, "type"), "component type \"" + type.name() +
                                      "\" cannot be created (it is abstract or has no default constructor)");
        // Attached first and filled in place, so the fields are written to the component the
        // object holds, and a deferred fixup can refer to it.
        Component& component = *object.AttachComponent(type.Create(), type);
        // nlohmann::json keeps its keys sorted, not in the order of the file, so fields are read
        // alphabetically and "enabled" takes its turn among them. Nothing here may depend on the
        // order in which they were written.
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(it.value(), enabled, *this, Join(p, "enabled"));
                component.SetEnabled(enabled);
                continue;
            }
            ReadField(type, component, it.key(), it.value(), Join(p, it.key()));
        }
    }
}

// Used for new components and for overrides alike. `path` already includes the key, and the
// field's read function gets this reader so that it can report a problem at that place, load an
// asset or defer work.
void ContentReader::ReadField(const ComponentType& type, Component& component, const std::string& key,
                              const nlohmann::json& value, const std::string& path) {
    const FieldInfo* field = type.FindField(key);
    if (!field) Fail(path, type.name() + " has no field \"" + key + "\"" + FieldList(type));
    field->read(value, component, *this, path);
}

void ContentReader::ReadChildren(const nlohmann::json& list, const std::string& path,
                                 SceneObject& object) {
    if (!list.is_array()) Fail(path, "expected a list of objects, got " + detail::JsonTypeName(list));
    // Recursion through ReadObject means that a child may itself be an instance with overrides of
    // its own.
    for (size_t i = 0; i < list.size(); ++i) ReadObject(list[i], Index(path, i), &object);
}

// Entries are applied in list order, each to the instance as the earlier ones left it. If one
// entry adds a child "Lamp" under "Arm", a later one can name "Arm/Lamp"; if two set the position
// of one object, the later stands.
void ContentReader::ReadOverrides(const nlohmann::json& list, const std::string& path,
                                  SceneObject& instance) {
    if (!list.is_array())
        Fail(path, "expected a list of overrides {\"path\", \"type\", \"fields\"}, got " + detail::JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        std::string p = Index(path, i);
        const nlohmann::json& o = list[i];
        if (!o.is_object()) Fail(p, "expected an override {\"path\", \"type\", \"fields\"}, got " + detail::JsonTypeName(o));
        CheckKeys(o, {"path", "type", "enabled", "fields", "children", "position", "rotation", "scale"}, p);
        // No path, an empty one or "." all mean the root of the instance.
        SceneObject* target = &instance;
        std::string shown = ".";
        if (o.contains("path")) {
            if (!o["path"].is_string()) Fail(Join(p, "path"), "expected a path of object names inside the instance");
            shown = o["path"].get<std::string>();
            if (!shown.empty() && shown != ".") {
                // The problem text is worded to follow "the instance has": a missing barrel reads
                // as the instance has no object "Turret/Barrel".
                Found found = Descend(instance, shown, "");
                if (!found.object) Fail(Join(p, "path"), "the instance has " + found.problem);
                target = found.object;
            }
        }
        // An object placed anew (a hero's camera point, for one level's own view) keeps all it
        // carries. ReadProperties knows name, active and layer too, but the key check above
        // lets only the transform keys through.
        const bool moves = o.contains("position") || o.contains("rotation") || o.contains("scale");
        ReadProperties(o, p, *target);
        // Children go under the object named, so that they follow what moves it (a unit's
        // animated model, say), not only under the instance's root.
        if (o.contains("children")) ReadChildren(o["children"], Join(p, "children"), *target);
        // An entry that only moves its target or adds children needs no type and is done here. One
        // that has nothing but a path goes on and fails in TypeOf, so an override without any
        // effect is reported.
        if ((moves || o.contains("children")) && !o.contains("type") && !o.contains("enabled") &&
            !o.contains("fields"))
            continue;
        const ComponentType& type = TypeOf(o, p);
        Component* component = nullptr;
        // Takes the first live component whose type is the very one named. Comparing addresses
        // means that naming a base type does not find a component of a derived one.
        for (const auto& c : target->components())
            if (!component && c->IsAlive() && &c->type() == &type) component = c.get();
        if (!component)
            Fail(Join(p, "type"), "object \"" + shown + "\" of the instance has no " + type.name() + " to override");
        if (o.contains("enabled")) {
            bool enabled = true;
            FieldCodec<bool>::Read(o["enabled"], enabled, *this, Join(p, "enabled"));
            component->SetEnabled(enabled);
        }
        if (o.contains("fields")) {
            const nlohmann::json& fields = o["fields"];
            std::string fp = Join(p, "fields");
            if (!fields.is_object()) Fail(fp, "expected an object of field values, got " + detail::JsonTypeName(fields));
            // Every key in here is a field name, as "type" and "enabled" stand one level up in an
            // override.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                ReadField(type, *component, it.key(), it.value(), Join(fp, it.key()));
        }
    }
}

// Goes down one name per turn: "Arm/Hand" finds Arm among the children of `from`, then Hand among
// Arm's. `shown` starts as the part walked before the call and grows with each name, so a message
// ends at the name that failed: if Hand is missing from "Arm/Hand/Ring", it shows "Arm/Hand".
ContentReader::Found ContentReader::Descend(SceneObject& from, std::string_view names,
                                           std::string shown) {
    SceneObject* at = &from;
    while (true) {
        size_t slash = names.find('/');
        std::string_view name = names.substr(0, slash);
        shown += (shown.empty() ? "" : "/") + std::string(name);
        // A leading, doubled or trailing slash leaves an empty name and ends here; "Arm/" finds
        // Arm and then fails on the nothing after it.
        if (name.empty() || name == "." || name == "..")
            return {nullptr, "no object \"" + shown + "\" (a path is a list of object names)", false};
        SceneObject* found = nullptr;
        // The loop goes on after a match to catch a second child of the same name; otherwise the
        // order of siblings would silently decide which one is meant.
        for (SceneObject* child : at->children()) {
            if (child->name != name) continue;
            if (found) return {nullptr, "two objects named \"" + shown + "\"", true};
            found = child;
        }
        if (!found) return {nullptr, "no object \"" + shown + "\"", false};
        at = found;
        if (slash == std::string_view::npos) return {at, {}, false};
        names = names.substr(slash + 1);
    }
}

// `names` is the text after the '@'. "@Arm" means a child of the root in a template, but a
// top-level object in a scene.
ContentReader::Found ContentReader::FindInFile(std::string_view names) {
    // In a template, paths start below its root, which "@" (or "@.") names itself.
    if (isTemplate_) {
        if (names.empty() || names == ".") return {tree_.root(), {}, false};
        return Descend(*tree_.root(), names, "");
    }
    if (names.empty() || names == ".")
        return {nullptr, "a scene has no single root, so name an object, as in \"@Player\"", false};
    // Top-level objects share no parent for Descend to start from, so the first name is matched
    // here, with the same rule against duplicates. For "Player/Arm", `top` is "Player" and Descend
    // gets "Arm", with "Player" as the part already shown.
    size_t slash = names.find('/');
    std::string top(names.substr(0, slash));
    SceneObject* found = nullptr;
    for (SceneObject* root : tree_.roots()) {
        if (root->name != top) continue;
        if (found) return {nullptr, "two objects named \"" + top + "\"", true};
        found = root;
    }
    if (!found) return {nullptr, "no object \"" + top + "\"", false};
    if (slash == std::string_view::npos) return {found, {}, false};
    return Descend(*found, names.substr(slash + 1), top);
}

// Call it once the tree is complete, from a deferred fixup: before that, a target further down the
// file is not found, and a second object of the same name goes unnoticed. `reference` must not be
// empty, because substr(1) would throw std::out_of_range.
SceneObject& ContentReader::ResolveObject(const std::string& reference, const std::string& jsonPath) {
    Found found = FindInFile(std::string_view(reference).substr(1));  // after the '@'
    if (found.object) return *found.object;
    // Two top-level objects called Door make "@Door" an ambiguous reference; none makes it a
    // dangling one.
    throw ContentError(file_, jsonPath,
                       (found.ambiguous ? "ambiguous reference \"" : "dangling reference \"") +
                           reference + "\": " + found.problem);
}

}  // namespace pa
