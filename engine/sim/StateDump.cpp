/*
 * Turns the running engine's state into one JSON object. Capture reads the active scene, the
 * clocks, the statics and the log, describes the chosen objects through DescribeObject, and then
 * lets the registered sections add or replace keys. Field values are saved through the type
 * registry, with references between objects written as paths. The sections live in one map shared
 * by the whole process, so what AddSection stores applies to each later capture.
 */
#include "engine/sim/StateDump.h"

#include <map>
#include <set>

#include "engine/assets/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Built at first use, so a section can be added even while other globals are still being
// constructed.
std::map<std::string, StateDump::Section>& Sections() {
    static std::map<std::string, StateDump::Section> sections;
    return sections;
}

Json Vector(const glm::vec3& v) { return Codec<glm::vec3>::Save(v, SaveContext{}); }

// A reference to a component is written as the path of the object that owns it, so the dump does
// not tell which component was meant. Null, and targets that are neither object nor component,
// become JSON null.
SaveContext PathsOfReferences() {
    SaveContext context;
    context.reference = [](const Object* target) -> Json {
        if (const auto* object = dynamic_cast<const GameObject*>(target)) return ObjectPath::Of(*object);
        if (const auto* component = dynamic_cast<const Component*>(target)) return ObjectPath::Of(component->GetGameObject());
        return nullptr;
    };
    return context;
}

Json Statics() {
    Json statics = Json::object();
    const SaveContext context = PathsOfReferences();
    for (const auto& type : TypeRegistry::Instance().All())
        for (const StaticFieldInfo& field : type->statics) statics[type->name + "." + field.name] = field.save(context);
    return statics;
}

Json Components(const GameObject& object) {
    const SaveContext context = PathsOfReferences();
    Json components = Json::array();
    for (const auto& component : object.GetAllComponents()) {
        // The transform's state is the object's own position, rotation and scale.
        if (component.get() == &object.GetTransform()) continue;
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        Json fields = Json::object();
        Json state = Json::object();
        // A component of an unregistered type is still listed, with its name and enabled flag but
        // empty fields.
        if (type) {
            for (const FieldInfo* field : type->AllFields()) fields[field->name] = field->save(*component, context);
            for (const StateInfo* entry : type->AllState()) state[entry->name] = entry->save(*component);
        }
        Json described = {{"type", TypeRegistry::Instance().NameOf(*component)},
                          {"enabled", component->IsEnabled()},
                          {"fields", std::move(fields)}};
        // The "state" key is left out when there are no entries, while "fields" is there even when
        // empty.
        if (!state.empty()) described["state"] = std::move(state);
        components.push_back(std::move(described));
    }
    return components;
}

Json Objects(const Scene& scene, const std::vector<Selector>& select) {
    // A set, so an object matched by two selectors is listed once. The output follows the scene's
    // own order, not that of the selectors.
    std::set<const GameObject*> picked;
    for (const Selector& selector : select)
        for (const GameObject* object : selector.Select(scene)) picked.insert(object);
    Json objects = Json::array();
    scene.ForEachObject([&](GameObject& object) {
        // No selectors means every object, but selectors that match nothing give an empty list.
        if (select.empty() || picked.contains(&object)) objects.push_back(StateDump::DescribeObject(object));
    });
    return objects;
}

}  // namespace

// The function is kept and called at each capture, so whatever it refers to must live until the
// key is replaced or taken back with an empty function.
void StateDump::AddSection(const std::string& key, Section section) {
    if (section) Sections()[key] = std::move(section);
    else Sections().erase(key);
}

Json StateDump::DescribeObject(const GameObject& object) {
    const Transform& t = object.GetTransform();
    // A layer without a name is written as its number instead, so readers must expect either a
    // string or a number.
    const std::string& layerName = Layers::Name(object.GetLayer());
    return {{"path", ObjectPath::Of(object)},
            {"name", object.name},
            {"tag", object.tag},
            {"layer", layerName.empty() ? Json(object.GetLayer()) : Json(layerName)},
            {"active", object.IsActiveSelf()},
            {"activeInHierarchy", object.IsActiveInHierarchy()},
            {"position", Vector(t.GetPosition())},
            {"euler", Vector(t.GetEulerAngles())},
            {"localPosition", Vector(t.GetLocalPosition())},
            {"localEuler", Vector(t.GetLocalEulerAngles())},
            {"scale", Vector(t.GetLocalScale())},
            {"components", Components(object)}};
}

Json StateDump::Capture(const std::string& name, const std::vector<Selector>& select) {
    const Scene& scene = ActiveScene();
    Json dump = {{"name", name},
                 {"seed", Random::Seed()},
                 {"frame", Time::frameCount},
                 {"realTime", Time::realtimeSinceStartup},
                 {"gameTime", Time::time},
                 {"timeScale", FloatJson(Time::timeScale)},
                 {"fixedDeltaTime", FloatJson(Time::fixedDeltaTime)},
                 {"screen", {{"width", Screen::width}, {"height", Screen::height}}},
                 {"scene", {{"index", scene.GetBuildIndex()}, {"name", scene.GetName()}}},
                 {"statics", Statics()},
                 {"objects", Objects(scene, select)},
                 {"store", Json::object()},
                 {"analytics", Json::array()},
                 {"log", Log::Lines()},
                 {"haptics", Json::array()}};
    // Runs last, so a section replaces the empty placeholder under its key. It would equally
    // replace a built-in key such as "log", so section keys should differ from those unless that
    // is wanted.
    for (const auto& [key, section] : Sections()) dump[key] = section();
    return dump;
}

}  // namespace engine
