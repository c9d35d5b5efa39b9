/*
 * Builds an AnimatorController from JSON in one pass, top down: the parameters, then for each
 * layer its states and after them its transitions. That order matters, because conditions are
 * stored as indices into the parameter list and transition ends as indices into the layer's
 * states, so both lists must be complete before names are looked up in them. The reading helpers
 * return false on a fault, their callers hand that straight up, and ParseController drops the
 * half-built controller and returns null. The list of node paths belongs to the controller, not to
 * a layer, and grows as states bind their clips.
 */
#include "engine/anim/ControllerParser.h"

#include <algorithm>

#include "engine/anim/ClipParser.h"
#include "engine/anim/StateCallbackRegistry.h"
#include "engine/assets/JsonReader.h"

namespace engine {
namespace {

using Pointer = JsonReader::Pointer;

// The word used in the JSON, as opposed to AnimatorTransition::kAnyState, the integer stored for
// it. ReadState refuses it as a state name, so in "from" it has one meaning only.
constexpr std::string_view kAnyState = "any";

// Parameters keep the order of the file, since their index is what conditions hold on to. A
// controller without the list is valid and has none.
bool ReadParameters(JsonReader& reader, const Json& data, AnimatorController& controller) {
    const Json* list = reader.Member(data, "parameters");
    if (!list) return true;
    if (!reader.Array(*list, Pointer("/parameters"))) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const Pointer pointer = Pointer("/parameters") / i;
        AnimatorParameter parameter;
        std::string type;
        if (!reader.Object(entry, pointer, {"name", "type", "default"}) ||
            !reader.Name(entry, pointer, "name", parameter.name, true) || !reader.Name(entry, pointer, "type", type, true))
            return false;
        // Looks only at the parameters read so far, so of two with the same name the second is the
        // one reported.
        if (controller.FindParameter(parameter.name) >= 0)
            return reader.Fail(pointer / "name", "another parameter has this name");
        if (type == "float") {
            parameter.type = ParameterType::Float;
            if (!reader.Number(entry, pointer, "default", parameter.defaultValue, false)) return false;
        } else if (type == "bool" || type == "trigger") {
            parameter.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
            bool on = false;
            if (!reader.Bool(entry, pointer, "default", on)) return false;
            // All three types share one float for the default: true becomes 1, false becomes 0,
            // and a float parameter keeps its number.
            parameter.defaultValue = on ? 1.0f : 0.0f;
        } else {
            return reader.Fail(pointer / "type", "expected \"bool\", \"trigger\" or \"float\"");
        }
        controller.parameters.push_back(std::move(parameter));
    }
    return true;
}

// Maps each track of the state's clip to the controller's node list, adding paths seen first here.
void BindTracks(AnimatorController& controller, AnimatorState& state) {
    // A state may have no clip; its trackNodes then stays empty.
    if (!state.clip) return;
    for (const NodeTrack& track : state.clip->tracks) {
        auto found = std::find(controller.nodePaths.begin(), controller.nodePaths.end(), track.path);
        // The iterator returned by insert has to be taken, as growing the vector can invalidate
        // the old one. With paths {"Hips", "Hips/Spine"}, a track for "Hips/Head" is added at
        // index 2, and a later state with the same path finds 2 again.
        if (found == controller.nodePaths.end()) found = controller.nodePaths.insert(found, track.path);
        // One index per track in track order, so trackNodes[i] belongs to clip->tracks[i]. New
        // paths go only at the end, which keeps the indices already given to earlier states right.
        state.trackNodes.push_back(static_cast<int>(found - controller.nodePaths.begin()));
    }
}

// The state stores callback type names, in file order, and not the callbacks themselves.
bool ReadCallbacks(JsonReader& reader, const Json& entry, const Pointer& pointer, AnimatorState& state) {
    const Json* list = reader.Member(entry, "callbacks");
    if (!list) return true;
    const Pointer listPointer = pointer / "callbacks";
    if (!reader.Array(*list, listPointer)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& name = (*list)[i];
        const Pointer namePointer = listPointer / i;
        if (!name.is_string()) return reader.Fail(namePointer, "expected a state callback type name");
        // Asking the registry during loading puts an unknown name down as a fault at its place in
        // the file, instead of leaving it to be met when the state is used.
        if (!StateCallbackRegistry::Instance().Has(name.get<std::string>()))
            return reader.Fail(namePointer, "no state callback type '" + name.get<std::string>() + "' is registered");
        state.callbacks.push_back(name.get<std::string>());
    }
    return true;
}

// Starts from what the clip provides and lays the state's own settings over it, so the clip has to
// be fetched before "loop" and "events" are read.
bool ReadState(JsonReader& reader, const Json& entry, const Pointer& pointer, const ClipSource& clips,
               AnimatorState& state) {
    std::string clipName;
    if (!reader.Object(entry, pointer, {"name", "clip", "speed", "loop", "events", "callbacks"}) ||
        !reader.Name(entry, pointer, "name", state.name, true) || !reader.Name(entry, pointer, "clip", clipName, false) ||
        !reader.Number(entry, pointer, "speed", state.speed, false))
        return false;
    // Such a state could not be the start of a transition: ReadEnd tests "from" for this word
    // before it searches the states.
    if (state.name == kAnyState) return reader.Fail(pointer / "name", "\"any\" is kept for any-state transitions");
    if (state.speed < 0.0f) return reader.Fail(pointer / "speed", "must not be negative");
    if (!clipName.empty()) {
        // The source must set a clip whenever it reports no fault, because the next lines use it
        // without a null check.
        if (auto fault = clips(clipName, state.clip)) return reader.Fail(pointer / "clip", "clip '" + clipName + "': " + *fault);
        state.loop = state.clip->loop;
        // A copy, because the clip is const and may be shared; the state's own events are added to
        // the copy alone.
        state.events = state.clip->events;
    }
    // Comes after the clip's flag has been put in state.loop, so a value given by the state
    // replaces the clip's.
    if (!reader.Bool(entry, pointer, "loop", state.loop)) return false;
    std::vector<AnimationEvent> own;
    // The state's own events are held against the length of the state, which is asked for only
    // once the clip is in place.
    if (!ReadEvents(reader, entry, pointer, state.Length(), own) || !ReadCallbacks(reader, entry, pointer, state))
        return false;
    state.events.insert(state.events.end(), own.begin(), own.end());
    // The sort is stable so that at equal times the clip's events stay ahead of the state's own.
    // Clip events at 0.2 and 0.8 with an own event at 0.2 end up as clip 0.2, own 0.2, clip 0.8.
    std::stable_sort(state.events.begin(), state.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// Fills layer.states in file order; that position is the index by which transitions and the
// default state refer to a state.
bool ReadStates(JsonReader& reader, const Json& layerData, const Pointer& pointer, const ClipSource& clips,
                AnimatorController& controller, AnimatorLayer& layer) {
    const Json* list = reader.Member(layerData, "states");
    const Pointer listPointer = pointer / "states";
    // An empty list is refused too, because ReadLayer falls back on state 0 when no default is
    // named.
    if (!list || !list->is_array() || list->empty()) return reader.Fail(listPointer, "expected a non-empty array of states");
    for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorState state;
        const Pointer statePointer = listPointer / i;
        if (!ReadState(reader, (*list)[i], statePointer, clips, state)) return false;
        // FindState returns the first match, so a second state of the same name could never be the
        // end of a transition. Other layers may reuse the name, as lookups stay within one layer.
        if (std::any_of(layer.states.begin(), layer.states.end(), [&](const auto& s) { return s.name == state.name; }))
            return reader.Fail(statePointer / "name", "another state of this layer has this name");
        // Has to run before the move below, which hands the state's contents, clip included, to
        // the layer.
        BindTracks(controller, state);
        layer.states.push_back(std::move(state));
    }
    return true;
}

// Gives -1 for an unknown name; callers turn that into a fault at the place where the name was
// written.
int FindState(const AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The parameter's type decides which words are allowed. Triggers and bools have a default word,
// whereas a float condition must say which way it compares.
bool ReadMode(JsonReader& reader, const Json& entry, const Pointer& pointer, const AnimatorParameter& parameter,
              TransitionCondition& condition) {
    // The "true" that a float gets here is never used, since the mode is read as required for that
    // type.
    std::string mode = parameter.type == ParameterType::Trigger ? "set" : "true";
    if (!reader.Name(entry, pointer, "mode", mode, parameter.type == ParameterType::Float)) return false;
    const Pointer modePointer = pointer / "mode";
    switch (parameter.type) {
        case ParameterType::Trigger:
            if (mode != "set") return reader.Fail(modePointer, "a trigger condition's mode is \"set\"");
            condition.mode = ConditionMode::Set;
            return true;
        case ParameterType::Bool:
            if (mode != "true" && mode != "false") return reader.Fail(modePointer, "expected \"true\" or \"false\" for a bool");
            condition.mode = mode == "true" ? ConditionMode::True : ConditionMode::False;
            return true;
        case ParameterType::Float:
            if (mode != "greater" && mode != "less") return reader.Fail(modePointer, "expected \"greater\" or \"less\" for a float");
            condition.mode = mode == "greater" ? ConditionMode::Greater : ConditionMode::Less;
            // Only float conditions read a threshold, and for them it must be given: "greater" or
            // "less" means nothing without a number to compare with.
            return reader.Number(entry, pointer, "threshold", condition.threshold, true);
    }
    return true;
}

// A missing list leaves the conditions empty, which ReadTransition accepts only together with an
// exit time.
bool ReadConditions(JsonReader& reader, const Json& entry, const Pointer& pointer,
                    const AnimatorController& controller, AnimatorTransition& transition) {
    const Json* list = reader.Member(entry, "conditions");
    if (!list) return true;
    const Pointer listPointer = pointer / "conditions";
    if (!reader.Array(*list, listPointer)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& conditionData = (*list)[i];
        const Pointer conditionPointer = listPointer / i;
        std::string name;
        if (!reader.Object(conditionData, conditionPointer, {"parameter", "mode", "threshold"}) ||
            !reader.Name(conditionData, conditionPointer, "parameter", name, true))
            return false;
        TransitionCondition condition;
        // The name is resolved to an index once, here. The index stays good because the parameters
        // are all read before the first layer and nothing in the parser changes them afterwards.
        condition.parameter = controller.FindParameter(name);
        if (condition.parameter < 0)
            return reader.Fail(conditionPointer / "parameter", "no parameter '" + name + "'");
        if (!ReadMode(reader, conditionData, conditionPointer, controller.parameters[static_cast<std::size_t>(condition.parameter)],
                      condition))
            return false;
        transition.conditions.push_back(condition);
    }
    return true;
}

// Reads one end of a transition as a state index. Only "from" may be "any"; "to" must name one
// particular state.
bool ReadEnd(JsonReader& reader, const Json& entry, const Pointer& pointer, std::string_view key,
             const AnimatorLayer& layer, bool anyAllowed, int& out) {
    std::string name;
    if (!reader.Name(entry, pointer, key, name, true)) return false;
    if (anyAllowed && name == kAnyState) {
        out = AnimatorTransition::kAnyState;
        return true;
    }
    out = FindState(layer, name);
    // On an unknown name `out` is left at -1, but the false result makes ReadTransition give up
    // before the transition is stored.
    return out >= 0 || reader.Fail(pointer / std::string(key), "no state '" + name + "' in this layer");
}

// Needs the layer's complete state list, so a transition may lead to a state that stands later in
// the file than the one it starts from.
bool ReadTransition(JsonReader& reader, const Json& entry, const Pointer& pointer,
                    const AnimatorController& controller, AnimatorLayer& layer) {
    AnimatorTransition transition;
    float exitTime = 0.0f;
    if (!reader.Object(entry, pointer, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}) ||
        !ReadEnd(reader, entry, pointer, "from", layer, true, transition.from) ||
        !ReadEnd(reader, entry, pointer, "to", layer, false, transition.to) ||
        !ReadConditions(reader, entry, pointer, controller, transition) ||
        !reader.Number(entry, pointer, "duration", transition.duration, false) ||
        !reader.Bool(entry, pointer, "canTransitionToSelf", transition.canTransitionToSelf))
        return false;
    // The member is looked for first so that transition.exitTime is set only when the file gives
    // one; the check below depends on telling the two cases apart.
    if (reader.Member(entry, "exitTime")) {
        if (!reader.Number(entry, pointer, "exitTime", exitTime, true)) return false;
        if (exitTime < 0.0f) return reader.Fail(pointer / "exitTime", "must not be negative");
        transition.exitTime = exitTime;
    }
    if (transition.duration < 0.0f) return reader.Fail(pointer / "duration", "must not be negative");
    // One of the two is enough, but with neither there would be nothing to say when the transition
    // is to happen.
    if (transition.conditions.empty() && !transition.exitTime)
        return reader.Fail(pointer, "a transition needs conditions or an exit time");
    // The list is picked while transition.from can still be read, before the move. Within each
    // list the transitions keep their file order.
    auto& list = transition.from == AnimatorTransition::kAnyState ? layer.anyStateTransitions : layer.transitions;
    list.push_back(std::move(transition));
    return true;
}

// States are read ahead of the default state and the transitions, both of which look up names
// among them.
bool ReadLayer(JsonReader& reader, const Json& entry, const Pointer& pointer, const ClipSource& clips,
               AnimatorController& controller, AnimatorLayer& layer) {
    std::string defaultState;
    if (!reader.Object(entry, pointer, {"name", "weight", "defaultState", "states", "transitions"}) ||
        !reader.Name(entry, pointer, "name", layer.name, true) ||
        !reader.Number(entry, pointer, "weight", layer.weight, false) ||
        !ReadStates(reader, entry, pointer, clips, controller, layer) ||
        !reader.Name(entry, pointer, "defaultState", defaultState, false))
        return false;
    // Both ends are allowed: a layer may have weight 0 or exactly 1.
    if (layer.weight < 0.0f || layer.weight > 1.0f)
        return reader.Fail(pointer / "weight", "expected a weight from 0 to 1");
    // Without a named default the first state in the file is taken; it exists because ReadStates
    // refuses an empty list.
    layer.defaultState = defaultState.empty() ? 0 : FindState(layer, defaultState);
    if (layer.defaultState < 0)
        return reader.Fail(pointer / "defaultState", "no state '" + defaultState + "' in this layer");
    const Json* transitions = reader.Member(entry, "transitions");
    if (!transitions) return true;
    const Pointer listPointer = pointer / "transitions";
    if (!reader.Array(*transitions, listPointer)) return false;
    for (std::size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition(reader, (*transitions)[i], listPointer / i, controller, layer)) return false;
    return true;
}

}  // namespace

// The caller gets either a complete controller or null, never one that was read halfway.
std::shared_ptr<AnimatorController> ParseController(const Json& data, const ClipSource& clips, LoadSite& site) {
    JsonReader reader(site);
    auto controller = std::make_shared<AnimatorController>();
    if (!reader.Object(data, Pointer(), {"parameters", "layers"}) || !ReadParameters(reader, data, *controller)) return nullptr;
    const Json* layers = reader.Member(data, "layers");
    // Fail is called for the fault it records; the comma operator discards its false so that null
    // can be returned.
    if (!layers || !layers->is_array() || layers->empty())
        return reader.Fail(Pointer("/layers"), "expected a non-empty array of layers"), nullptr;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        // The layer is added only once it has been read whole, while its states add their node
        // paths to the shared controller as they go.
        AnimatorLayer layer;
        if (!ReadLayer(reader, (*layers)[i], Pointer("/layers") / i, clips, *controller, layer)) return nullptr;
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

}  // namespace engine
