/*
 * Checks scripts of timed steps and plays them against the engine. Parse puts each step through
 * CheckStep and CheckValues before any is played, so the code that carries steps out reads their
 * keys without testing them again. Player sorts the steps by the frame they fall due in; its
 * BeforeFrame hands the due ones to ScenarioStepRunner::Do, then feeds one frame's share of the
 * drags under way. What depends on the live scene, such as whether a selector matches, comes out
 * only when the step runs. A step's fault goes up with the file and the step's place in front.
 */
#include "engine/sim/Scenario.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFaults.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sim/ScriptedPointer.h"
#include "engine/sim/StateDump.h"

namespace engine {
namespace {

// The keys each kind of step takes besides "at" / "frame" and "do"; the required ones first.
struct StepShape {
    std::vector<std::string> required;
    std::vector<std::string> optional;
};

// CheckStep takes the allowed keys from here. A new kind of step also needs its value checks in
// CheckValues and a branch in Do, or Do passes over it and reports success.
const std::map<std::string, StepShape>& Shapes() {
    static const std::map<std::string, StepShape> shapes = {
        {"pointer", {{"held", "x", "y"}, {}}},
        {"drag", {{"dx", "dy"}, {"frames"}}},
        {"key", {{"name"}, {}}},
        {"call", {{"target", "component", "method"}, {"args"}}},
        {"set", {{"target", "component", "field", "value"}, {}}},
        {"setStatic", {{"name", "value"}, {}}},
        {"spawn", {{"template", "position"}, {"parent", "name"}}},
        {"load", {{"scene"}, {}}},
        {"timeScale", {{"value"}, {}}},
        {"dump", {{"name"}, {}}},
    };
    return shapes;
}

// Parses only to learn whether the text is well formed and throws the selector away; Targets and
// Spawn parse it again and select from the scene that is active when the step runs.
Fault CheckSelector(const Json& value) {
    if (!value.is_string()) return "expected a selector: /A/B, name:X or type:T";
    Selector selector;
    return Selector::Parse(value.get<std::string>(), selector);
}

// The kinds of the values a step carries; what they mean is checked when the step runs.
Fault CheckValues(const std::string& kind, const Json& step) {
    // A missing key passes, which lets one test below serve both call and set: a call has no
    // "field" and a set has no "method".
    auto isString = [&](const char* key) { return !step.contains(key) || step[key].is_string(); };
    // For required keys only, since a const Json may not be indexed by a key it lacks. Steps read
    // these values as float, so 1e39, finite as a double but too large for a float, is refused.
    auto isNumber = [&](const char* key) {
        double value = 0;
        return !FiniteFrom(step[key], value) && std::isfinite(static_cast<float>(value));
    };
    if (kind == "pointer") {
        if (!step["held"].is_boolean()) return "held: expected true or false";
        if (!isNumber("x") || !isNumber("y")) return "x, y: expected numbers of pixels";
    } else if (kind == "drag") {
        if (!isNumber("dx") || !isNumber("dy")) return "dx, dy: expected numbers of pixels";
        int frames = 0;
        // Drag divides the motion by this count, so 0 must not get through.
        if (step.contains("frames") && (IntegerFrom(step["frames"], frames) || frames < 1))
            return "frames: expected a whole number of at least 1";
    } else if (kind == "key") {
        if (!step["name"].is_string() || step["name"].get<std::string>().empty())
            return "name: expected a key name, such as \"Escape\" or \"F3\"";
    } else if (kind == "call" || kind == "set") {
        // Null stands for "no object" in a call to a static method. A set with a null target goes
        // on to CheckSelector and is refused there, as null is no string.
        if (!(kind == "call" && step["target"].is_null()))
            if (auto fault = CheckSelector(step["target"])) return "target: " + *fault;
        if (!isString("component") || !isString("method") || !isString("field"))
            return "component, method and field are names";
        // Call and Set dereference the result of this same lookup without a test, so an unknown
        // type has to be stopped here. Whether the type has the method or field is left to them.
        if (!TypeRegistry::Instance().Find(step["component"].get<std::string>()))
            return "component: unknown component type '" + step["component"].get<std::string>() + "'";
        if (step.contains("args") && !step["args"].is_array()) return "args: expected an array";
    } else if (kind == "setStatic") {
        // SetStatic splits the name at a dot and counts on there being one. Whether the class and
        // the field exist comes out only when the step runs.
        if (!step["name"].is_string() || step["name"].get<std::string>().find('.') == std::string::npos)
            return "name: expected \"Class.field\"";
    } else if (kind == "spawn") {
        if (!isString("template") || !isString("name")) return "template and name are strings";
        if (step.contains("parent"))
            if (auto fault = CheckSelector(step["parent"])) return "parent: " + *fault;
    } else if (kind == "load") {
        int index = 0;
        if (!step["scene"].is_string() && IntegerFrom(step["scene"], index))
            return "scene: expected a build index or a scene name";
    } else if (kind == "timeScale") {
        // isNumber has to come first: reading a value that is no number as a double would throw.
        if (!isNumber("value") || step["value"].get<double>() < 0) return "value: expected a number of 0 or more";
    } else if (kind == "dump") {
        if (!step["name"].is_string()) return "name: expected a string";
    }
    return {};
}

Fault CheckStep(const Json& step) {
    if (!step.is_object()) return "expected a step: {\"at\" or \"frame\", \"do\", ...}";
    if (!step.contains("do") || !step["do"].is_string()) return "expected \"do\": the kind of step";
    const std::string kind = step["do"].get<std::string>();
    auto shape = Shapes().find(kind);
    if (shape == Shapes().end())
        return "unknown kind of step '" + kind +
               "'; expected pointer, drag, key, call, set, setStatic, spawn, load, timeScale or dump";
    // The two tests agree when both keys are there and when neither is, so one comparison refuses
    // both cases.
    if (step.contains("at") == step.contains("frame")) return "expected one of \"at\" (seconds) or \"frame\"";
    if (step.contains("at") && !(step["at"].is_number() && step["at"].get<double>() >= 0 &&
                                 step["at"].get<double>() <= Scenario::kLongestRun))
        return fmt::format("at: expected seconds from 0 to {}", Scenario::kLongestRun);
    // The upper bound is 86,400 seconds times 1,000 frames a second, or 86,400,000 frames.
    long long frame = 0;
    if (step.contains("frame") &&
        (IntegerFrom(step["frame"], frame) || frame < 0 || frame > Scenario::kLongestRun * Scenario::kMaxFps))
        return fmt::format("frame: expected a frame number from 0 to {}", Scenario::kLongestRun * Scenario::kMaxFps);
    for (const std::string& key : shape->second.required)
        if (!step.contains(key)) return "a " + kind + " step needs \"" + key + "\"";
    // Refuses keys outside the kind's shape, so that a misspelt optional key, say "arg" for
    // "args", is not silently left out of the step.
    for (const auto& [key, value] : step.items()) {
        const auto& [required, optional] = shape->second;
        const bool known = key == "do" || key == "at" || key == "frame" ||
                           std::find(required.begin(), required.end(), key) != required.end() ||
                           std::find(optional.begin(), optional.end(), key) != optional.end();
        if (!known) return "a " + kind + " step has no key '" + key + "'";
    }
    // Has to follow the check for required keys, because CheckValues indexes them without looking
    // whether they are there.
    return CheckValues(kind, step);
}

// One run of a script: the state that lasts across frames (drags under way) and the steps' effects.
}  // namespace

// Carries out one step at a time against the running engine.
class ScenarioStepRunner {
public:
    // Keeps references to all three arguments, so they must outlive the runner.
    ScenarioStepRunner(Engine& running, AssetDatabase& database, const Scenario::RunOptions& runOptions)
        : engine(running), assets(database), options(runOptions) {}

    Fault Do(const std::string& kind, const Json& step) {
        if (kind == "pointer") return Pointer(step);
        if (kind == "drag") return Drag(step);
        if (kind == "key") return Key(step);
        if (kind == "call") return Call(step);
        if (kind == "set") return Set(step);
        if (kind == "setStatic") return SetStatic(step);
        if (kind == "spawn") return Spawn(step);
        if (kind == "load") return Load(step);
        if (kind == "timeScale") Time::timeScale = step["value"].get<float>();
        // Without a sink a dump step does nothing and the scene is not captured at all.
        if (kind == "dump" && options.dump) return options.dump(StateDump::Capture(step["name"].get<std::string>(), options.select));
        return {};
    }

    // Spreads the drags under way over their frames; there are drags only where there is a pointer.
    void FeedMotion() {
        for (Motion& motion : motions) {
            options.pointer->AddMotion(motion.perFrame);
            --motion.framesLeft;
        }
        // A drag is dropped in the same call that feeds its last share, so a drag of one frame is
        // gone after one call.
        std::erase_if(motions, [](const Motion& motion) { return motion.framesLeft <= 0; });
    }

private:
    struct Motion {
        glm::vec2 perFrame;
        int framesLeft;
    };

    bool HasPointer() {
        // The flag holds the warning to once per runner, however many input steps the script has.
        if (!options.pointer && !warnedAboutPointer) {
            Log::Warning("sim: no scripted input is attached; pointer, drag and key steps have no effect");
            warnedAboutPointer = true;
        }
        return options.pointer != nullptr;
    }

    Fault Pointer(const Json& step) {
        if (HasPointer())
            options.pointer->SetPointer(step["held"].get<bool>(), {step["x"].get<float>(), step["y"].get<float>()});
        return {};
    }

    Fault Drag(const Json& step) {
        const int frames = step.value("frames", 1);
        const glm::vec2 total{step["dx"].get<float>(), step["dy"].get<float>()};
        // A dx of 100 over 4 frames is stored as 25 a frame with 4 left. Each drag is an entry of
        // its own, so drags that overlap add up.
        if (HasPointer()) motions.push_back({total / static_cast<float>(frames), frames});
        return {};
    }

    Fault Key(const Json& step) {
        if (HasPointer()) options.pointer->PressKey(step["name"].get<std::string>());
        return {};
    }

    // Supplies the lookups that loading a step's values may need: objects by selector text and
    // assets by name. The asset function captures this, so a context must not outlive the runner.
    LoadContext Context() {
        LoadContext context;
        context.resolve = [](const std::string& text, LoadContext::Assign assign) -> Fault {
            Selector selector;
            if (auto fault = Selector::Parse(text, selector)) return fault;
            const std::vector<GameObject*> found = selector.Select(ActiveScene());
            if (found.empty()) return "'" + text + "' matches no object";
            // Text that matches several objects resolves to the first, unlike Targets, which takes
            // every match.
            return assign(*found[0]);
        };
        context.asset = [this](const std::type_info& kind, const std::string& name, LoadContext::AssetOut& out) {
            return assets.LoadAny(kind, name, out);
        };
        return context;
    }

    // The component of that type (or a derived one) on every object the selector matches.
    Fault Targets(const Json& target, const TypeInfo& type, std::vector<Component*>& out) {
        Selector selector;
        if (auto fault = Selector::Parse(target.get<std::string>(), selector)) return fault;
        const std::vector<GameObject*> objects = selector.Select(ActiveScene());
        if (objects.empty()) return "'" + selector.Text() + "' matches no object";
        // All components are gathered before Call or Set touches one, so a single object without
        // the type fails the step with nothing changed.
        for (GameObject* object : objects) {
            const auto& all = object->GetAllComponents();
            // Takes the first component that fits, so an object with two of them gives only one. A
            // component whose type is not registered has no info and is passed over.
            auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) {
                const TypeInfo* info = TypeRegistry::Instance().Of(*c);
                return info && info->IsA(type);
            });
            if (found == all.end()) return "'" + object->name + "' has no " + type.name;
            out.push_back(found->get());
        }
        return {};
    }

    Fault Call(const Json& step) {
        const TypeInfo& type = *TypeRegistry::Instance().Find(step["component"].get<std::string>());
        const std::string name = step["method"].get<std::string>();
        const MethodInfo* method = type.FindMethod(name);
        if (!method) return type.name + " has no method '" + name + "'";
        const Json args = step.value("args", Json::array());
        std::vector<Component*> targets;
        if (step["target"].is_null()) {
            if (!method->isStatic) return type.name + "." + name + " is not static: it needs a target";
            // The one null entry makes the loop below run once, without an object.
            targets.push_back(nullptr);
        } else if (auto fault = Targets(step["target"], type, targets)) {
            return fault;
        }
        for (Component* target : targets) {
            LoadContext context = Context();
            // A static method gets null even when the step names a target. A fault ends the loop,
            // but calls already made on earlier targets stand.
            if (auto fault = method->call(method->isStatic ? nullptr : target, args, context))
                return type.name + "." + name + ": " + *fault;
        }
        return {};
    }

    Fault Set(const Json& step) {
        const TypeInfo& type = *TypeRegistry::Instance().Find(step["component"].get<std::string>());
        const std::string name = step["field"].get<std::string>();
        const FieldInfo* field = type.FindField(name);
        if (!field) return type.name + " has no field '" + name + "'";
        std::vector<Component*> targets;
        if (auto fault = Targets(step["target"], type, targets)) return fault;
        for (Component* target : targets) {
            LoadContext context = Context();
            // If the value fails to load on one target, the targets before it keep their new
            // value.
            if (auto fault = field->load(*target, step["value"], context)) return type.name + "." + name + ": " + *fault;
        }
        return {};
    }

    Fault SetStatic(const Json& step) {
        const std::string name = step["name"].get<std::string>();
        // Split at the last dot: "A.B.c" means the field "c" of the class "A.B".
        const std::size_t dot = name.rfind('.');
        const TypeInfo* type = TypeRegistry::Instance().Find(name.substr(0, dot));
        if (!type) return "unknown class '" + name.substr(0, dot) + "'";
        for (const StaticFieldInfo& field : type->statics) {
            if (field.name != name.substr(dot + 1)) continue;
            LoadContext context = Context();
            if (auto fault = field.load(step["value"], context)) return name + ": " + *fault;
            return {};
        }
        return type->name + " has no static field '" + name.substr(dot + 1) + "'";
    }

    Fault Spawn(const Json& step) {
        std::shared_ptr<const Template> loaded;
        // Template, position and parent are all settled before Instantiate, so a fault in any of
        // them leaves no half-placed copy in the scene.
        if (auto fault = assets.Load(step["template"].get<std::string>(), loaded)) return fault;
        glm::vec3 position;
        LoadContext context = Context();
        if (auto fault = Codec<glm::vec3>::Load(step["position"], position, context)) return "position: " + *fault;
        Transform* parent = nullptr;
        if (step.contains("parent")) {
            Selector selector;
            // The result is not looked at because CheckValues parsed this same text when the
            // script was read.
            Selector::Parse(step["parent"].get<std::string>(), selector);
            const std::vector<GameObject*> found = selector.Select(ActiveScene());
            if (found.empty()) return "parent: '" + selector.Text() + "' matches no object";
            parent = &found[0]->GetTransform();
        }
        GameObject& copy = Instantiate(*loaded, parent);
        // Set once the copy exists under its parent, so the step's position replaces the one the
        // template gave it.
        copy.GetTransform().SetPosition(position);
        if (step.contains("name")) copy.name = step["name"].get<std::string>();
        return {};
    }

    Fault Load(const Json& step) {
        const Json& scene = step["scene"];
        SceneManager& scenes = engine.Scenes();
        // Looked up first, so that a wrong name or index is this step's own fault. An error in the
        // load itself comes later, through TakeLoadError in BeforeFrame.
        if (scene.is_string() ? !scenes.Find(scene.get<std::string>()) : !scenes.Find(scene.get<int>()))
            return "scene " + scene.dump() + " is not in the build list";
        if (scene.is_string()) scenes.LoadScene(scene.get<std::string>());
        else scenes.LoadScene(scene.get<int>());
        return {};
    }

    Engine& engine;
    AssetDatabase& assets;
    const Scenario::RunOptions& options;
    std::vector<Motion> motions;
    bool warnedAboutPointer = false;
};


// The path also becomes the name put in front of faults, both while parsing and later while the
// steps play.
Fault Scenario::Read(const std::filesystem::path& path, Scenario& out) {
    Json document;
    if (auto fault = AssetDatabase::ReadJson(path, document)) return fault;
    return Parse(document, path.string(), out);
}

// Builds a local scenario and moves it out only at the end, so out keeps its old contents when a
// step is at fault. Checking stops at the first such step.
Fault Scenario::Parse(const Json& document, const std::string& fileName, Scenario& out) {
    if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array() || document.size() != 1)
        return fileName + ": /: expected a script: {\"steps\": [...]}";
    Scenario parsed;
    parsed.file = fileName;
    const Json& list = document["steps"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string pointer = (Json::json_pointer("/steps") / i).to_string();
        if (auto fault = CheckStep(list[i])) return fileName + ": " + pointer + ": " + *fault;
        const Json& step = list[i];
        // A frame of -1 marks a step timed by "at"; DueFrame tells the two apart by the sign. The
        // pointer is stored because Player may reorder the steps and so lose their places in the
        // list.
        parsed.steps.push_back({step.value("at", 0.0), step.value("frame", -1LL), step["do"].get<std::string>(), step, pointer});
    }
    out = std::move(parsed);
    return {};
}

// Holds a reference to the scenario and pointers to its steps, so the scenario must outlive the
// player and stay unchanged. The runner is given the member options, not the constructor's
// argument, which is gone after this call.
Scenario::Player::Player(const Scenario& played, Engine& running, AssetDatabase& assets, RunOptions runOptions)
    : scenario(played), engine(running), options(std::move(runOptions)) {
    runner = std::make_unique<ScenarioStepRunner>(engine, assets, options);
    for (const Step& step : scenario.steps) order.push_back(&step);
    // Stable, so steps due in the same frame keep their order in the script, even when one gives
    // "at" and another "frame".
    std::stable_sort(order.begin(), order.end(), [&](const Step* a, const Step* b) { return DueFrame(*a) < DueFrame(*b); });
}

// Defined here, where ScenarioStepRunner is complete, because unique_ptr needs the full type to
// delete it.
Scenario::Player::~Player() = default;

// A step at a time of t runs before the first frame that starts at or after t.
long long Scenario::Player::DueFrame(const Step& step) const {
    // At 60 frames a second, 0.05 seconds gives frame 3 and 0.051, which is 3.06 frames, gives
    // frame 4. The small amount taken off keeps a quotient that rounding left just above 3 from
    // becoming 4.
    return step.frame >= 0 ? step.frame : static_cast<long long>(std::ceil(step.at / engine.FrameLength() - 1e-9));
}

// The order is sorted, so its last entry is due latest. A last step due in frame 5 gives 6, and
// Run then covers frames 0 to 5; an empty script gives 1.
long long Scenario::Player::EndFrame() const { return (order.empty() ? 0 : DueFrame(*order.back())) + 1; }

Fault Scenario::Player::BeforeFrame(long long frame) {
    // A load the script asked for is the script's fault; any other (a scene loading the next) speaks for itself.
    if (auto error = engine.Scenes().TakeLoadError())
        return lastLoad ? scenario.file + ": " + lastLoad->pointer + ": " + *error : *error;
    lastLoad = nullptr;  // its load ended in the frame just run
    // next only moves forward, so a step that succeeded is not done again. Steps of a frame number
    // that was passed over run at the next call.
    for (; next < order.size() && DueFrame(*order[next]) <= frame; ++next) {
        const Step& step = *order[next];
        if (auto fault = runner->Do(step.kind, step.data)) return scenario.file + ": " + step.pointer + ": " + *fault;
        // Remembered so that the next call can lay a load error to this step; of several loads in
        // one frame, the last is named.
        if (step.kind == "load") lastLoad = &step;
    }
    // Comes after the steps, so that a drag begun just now already moves in this frame.
    runner->FeedMotion();
    return {};
}

Fault Scenario::Run(Engine& engine, AssetDatabase& assets, const RunOptions& options) const {
    Player player(*this, engine, assets, options);
    // At 60 frames a second, 2.5 seconds make 150 frames. Rounding to the nearest keeps a quotient
    // a hair below 150 from losing a frame.
    const long long frames = options.seconds >= 0 ? std::llround(options.seconds / engine.FrameLength()) : player.EndFrame();
    for (long long frame = 0; frame < frames; ++frame) {
        if (auto fault = player.BeforeFrame(frame)) return fault;
        engine.Step();
        // An asset that breaks while the scene runs is bad data like one that breaks its load.
        if (auto fault = AssetFaults::TakeFirst()) return fault;
    }
    // A load asked for in the last frame fails at its end.
    if (auto fault = player.BeforeFrame(frames)) return fault;
    // The last BeforeFrame has also run any steps due at that very index, with no engine step
    // after them, so this dump follows their direct effects. A run that ends in a fault gets no
    // "end" dump.
    if (options.dump) return options.dump(StateDump::Capture("end", options.select));
    return {};
}

}  // namespace engine
