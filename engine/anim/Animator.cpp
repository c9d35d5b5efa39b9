/*
 * Turns a controller asset into per-animator playback and writes the result to the scene each
 * frame. Getters, setters and Advance all pass through Ready, which reloads when the controller
 * name changes and has Play rebuild the parameter values and layers from it. Advance then steps
 * the layers, blends their poses in the shared buffers, writes the nodes, moves the object and
 * delivers the collected notices last. Three sets of indexes must stay in step: values with the
 * controller's parameters, layers with its layers, and nodes, nodeHandles and bindPose with its
 * node paths.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The name getters return references, so the empty name needs storage that outlives the call.
const std::string kNoState;

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Float: return "float";
    }
    return "";
}

// Working poses shared by every animator: the engine animates on one thread.
struct PoseBuffers {
    // The blend so far, starting with the first layer; this is what reaches the nodes.
    Pose frame;
    // One further layer at a time, before it is laid over the frame.
    Pose layer;
    Pose scratch;
};
// One set serves all animators, so a pose has to be written to its nodes before the next animator
// samples into it.
PoseBuffers& Buffers() {
    static PoseBuffers buffers;
    return buffers;
}

}  // namespace

void Animator::Reflect(Type<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion);
    // What plays, for dumps; read from the playback as it is, so a dump never loads a controller.
    type.State("parameters", [](const Animator& animator) {
            Json parameters = Json::object();
            // Without an asset the layers and values are empty too; past this check, values[i]
            // belongs to parameters[i].
            if (!animator.asset) return parameters;
            for (std::size_t i = 0; i < animator.values.size(); ++i) {
                const AnimatorParameter& parameter = animator.asset->parameters[i];
                const float value = animator.values[i];
                // Bools and triggers are kept as floats, so a stored 1.0 is dumped as true and 0.0
                // as false, while a float parameter keeps its number.
                parameters[parameter.name] = parameter.type == ParameterType::Float ? FloatJson(value) : Json(value != 0.0f);
            }
            return parameters;
        })
        .State("layers", [](const Animator& animator) {
            Json described = Json::array();
            for (std::size_t i = 0; i < animator.layers.size(); ++i) {
                const LayerPlayback& playback = animator.layers[i];
                // A layer with no current or next state shows null there instead of a name.
                described.push_back({{"name", animator.asset->layers[i].name},
                                     {"state", playback.CurrentState() ? Json(playback.CurrentState()->name) : Json()},
                                     {"next", playback.NextState() ? Json(playback.NextState()->name) : Json()},
                                     {"normalizedTime", FloatJson(playback.NormalizedTime())},
                                     {"weight", FloatJson(playback.weight)}});
            }
            return described;
        });
    type.Method("SetBool", &Animator::SetBool)
        .Method("SetFloat", &Animator::SetFloat)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Method("Rebind", &Animator::Rebind);
}

void Animator::OnEnable() {
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>()) system->Join(*this);
    else WarnOnce("", "the engine has no AnimationSystem; nothing plays");
}

void Animator::OnDisable() {
    // The slot is still -1 if there was no system to join at enabling, and Leave would use it as
    // an index.
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>(); system && systemSlot >= 0) system->Leave(*this);
}

// Recording the present name as loaded keeps Ready from replacing the given controller at the next
// call. Changing the name afterwards makes Ready load the named one again.
void Animator::SetController(std::shared_ptr<const AnimatorController> playing) {
    loadedName = controller;
    Play(std::move(playing));
}

const AnimatorController* Animator::GetController() const { return Ready() ? asset.get() : nullptr; }

bool Animator::Ready() const {
    if (controller != loadedName) {
        // Noted before loading, so a name that fails is reported once and not tried again each
        // frame; it takes a different name to start another load.
        loadedName = controller;
        std::shared_ptr<const AnimatorController> loaded;
        if (!controller.empty())
            if (auto fault = AnimationAssets::LoadController(controller, loaded))
                AssetFaults::Report("animation controller '" + controller + "': " + *fault);
        // Runs after a failure or for an empty name as well: the null pointer clears the old
        // playback instead of letting the former controller play on.
        Play(std::move(loaded));
    }
    return asset != nullptr;
}

// Leaves loadedName and asset untouched and drops the fault, so Ready still asks for the same name
// on first use and does the reporting.
void Animator::ReadController() const {
    std::shared_ptr<const AnimatorController> loaded;
    if (!controller.empty()) AnimationAssets::LoadController(controller, loaded);
}

void Animator::Play(std::shared_ptr<const AnimatorController> playing) const {
    // A controller without layers has nothing to play; read ones always have one.
    asset = playing && !playing->layers.empty() ? std::move(playing) : nullptr;
    values.clear();
    layers.clear();
    // Undelivered notices point into the controller being replaced, so they go with it.
    pending.clear();
    // The new controller has its own node list; the next Advance sees this and calls Rebind before
    // sampling.
    bound = false;
    if (!asset) return;
    for (const AnimatorParameter& parameter : asset->parameters) values.push_back(parameter.defaultValue);
    for (const AnimatorLayer& layer : asset->layers) layers.emplace_back(layer);
    // Notices raised by starting the default states wait in pending, because this can run inside a
    // getter, where no callback should be called.
    for (LayerPlayback& layer : layers) layer.Start(pending);
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // insert reports whether the key was new, so each key logs once per animator. Play does not
    // empty the set, so a key stays quiet across a change of controller.
    if (warned.insert(key).second) Log::Warning("Animator on '{}': {}", GetName(), message);
}

// Gives the index into values, or -1 for no controller, an unknown name or a name of another type.
// Calling SetFloat on a bool therefore changes nothing and warns that there is no float parameter
// of that name. A missing controller gives no warning here, as Ready has reported any failed load.
int Animator::Parameter(const std::string& name, ParameterType type) const {
    if (!Ready()) return -1;
    const int index = asset->FindParameter(name);
    if (index >= 0 && asset->parameters[static_cast<std::size_t>(index)].type == type) return index;
    WarnOnce("parameter " + name, fmt::format("controller '{}' has no {} parameter '{}'", asset->name, TypeName(type), name));
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int index = Parameter(name, ParameterType::Bool); index >= 0) values[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int index = Parameter(name, ParameterType::Float); index >= 0) values[static_cast<std::size_t>(index)] = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (int index = Parameter(name, ParameterType::Trigger); index >= 0) values[static_cast<std::size_t>(index)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int index = Parameter(name, ParameterType::Trigger); index >= 0) values[static_cast<std::size_t>(index)] = 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Bool);
    return index >= 0 && values[static_cast<std::size_t>(index)] != 0.0f;
}

float Animator::GetFloat(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Float);
    return index >= 0 ? values[static_cast<std::size_t>(index)] : 0.0f;
}

bool Animator::GetTrigger(const std::string& name) const {
    const int index = Parameter(name, ParameterType::Trigger);
    return index >= 0 && values[static_cast<std::size_t>(index)] != 0.0f;
}

int Animator::GetLayerCount() const { return Ready() ? static_cast<int>(layers.size()) : 0; }

// The pointer leads into the layers vector, so it holds only until Play rebuilds that vector;
// callers use it at once.
const LayerPlayback* Animator::Layer(int layer) const {
    if (!Ready()) return nullptr;
    if (layer >= 0 && layer < static_cast<int>(layers.size())) return &layers[static_cast<std::size_t>(layer)];
    WarnOnce("layer " + std::to_string(layer), fmt::format("controller '{}' has no layer {}", asset->name, layer));
    return nullptr;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer serves as the range check here, and the write goes through the vector because it
    // returns a const pointer. A weight of 1.5 is stored as 1, and -0.2 as 0.
    if (Layer(layer)) layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback ? playback->weight : 0.0f;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback && playback->CurrentState() ? playback->CurrentState()->name : kNoState;
}

const std::string& Animator::GetNextStateName(int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback && playback->NextState() ? playback->NextState()->name : kNoState;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback && playback->CurrentState() && playback->CurrentState()->name == state;
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback && playback->NextState();
}

float Animator::GetNormalizedTime(int layer) const {
    const LayerPlayback* playback = Layer(layer);
    return playback ? playback->NormalizedTime() : 0.0f;
}

void Animator::Rebind() {
    nodes.clear();
    nodeHandles.clear();
    // Taken before the search, so a transform lost from here on makes the count differ and
    // triggers a recheck.
    seenLosses = Transform::HeldLosses();
    // Ready may itself run Play, which sets bound to false, so the flag is set from its result
    // afterwards.
    bound = Ready();
    if (!bound) return;
    bindPose.Clear(asset->nodePaths.size());
    for (std::size_t i = 0; i < asset->nodePaths.size(); ++i) {
        Transform* node = GetTransform().Find(asset->nodePaths[i]);
        // A path that is not found still takes a slot, as null, so that later indexes keep
        // matching the controller's node paths.
        nodes.push_back(node);
        nodeHandles.emplace_back(node);
        if (node) node->MarkHeld();
        if (!node) {
            WarnOnce("node " + asset->nodePaths[i], "no node '" + asset->nodePaths[i] + "' below it; its tracks are left out");
            continue;
        }
        // The pose the node has at this moment becomes its rest pose, with all three channels
        // marked as present.
        bindPose[i] = {node->GetLocalPosition(), node->GetLocalRotation(), node->GetLocalScale(),
                       NodePose::kPosition | NodePose::kRotation | NodePose::kScale};
    }
}

void Animator::Advance(float deltaTime) {
    if (!Ready()) return;
    if (!bound) Rebind();
    // The controller the notices point into stays alive while they are delivered, whatever the
    // receivers do to this animator.
    const std::shared_ptr<const AnimatorController> playing = asset;
    // Start notices from pending come first, then this step's. Swapping them into a local list
    // lets a receiver change controller during delivery: its new notices go to the emptied pending
    // and wait for the next frame.
    std::vector<PlaybackNotice> notices;
    notices.swap(pending);
    // A frame of 0.02 s at speed 1.5 steps 0.03 s; a speed of -1 steps 0, yet the layers are still
    // advanced and the pose is written.
    const float step = deltaTime * std::max(speed, 0.0f);
    for (LayerPlayback& layer : layers) layer.Advance(step, asset->parameters, values, notices);
    ApplyPose();
    // Root motion comes from the first layer alone. That layer exists because Play turns down a
    // controller without layers.
    if (applyRootMotion) ApplyRootMotion(layers.front().FrameRootMotion());
    Deliver(notices);
}

void Animator::PrefetchNodeList() const { Prefetch(nodes.data(), nodes.size() * sizeof(Transform*)); }

void Animator::PrefetchNodes() const {
    if (seenLosses != Transform::HeldLosses()) return;  // some may be gone until the pose rechecks them
    for (const Transform* node : nodes)
        if (node) node->PrefetchPose();
}

// The first layer is laid down whole; each further one over it by its weight.
void Animator::ApplyPose() {
    PoseBuffers& buffers = Buffers();
    layers.front().SamplePose(buffers.frame, buffers.scratch, bindPose);
    for (std::size_t i = 1; i < layers.size(); ++i) {
        // Only the sampling is skipped: Advance has already moved this layer's states on, so it is
        // up to date when its weight rises again.
        if (layers[i].weight <= 0.0f) continue;
        layers[i].SamplePose(buffers.layer, buffers.scratch, bindPose);
        buffers.frame.Override(buffers.layer, layers[i].weight, bindPose);
    }
    // Must come before the writes below, since nodes holds plain pointers and one to a destroyed
    // transform must not be followed.
    if (seenLosses != Transform::HeldLosses()) RecheckNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodePose& pose = buffers.frame[i];
        Transform* node = pose.channels ? nodes[i] : nullptr;
        if (!node) continue;
        // Only marked channels are written: a pose with just the rotation bit leaves the node's
        // position and scale as they are.
        if (pose.channels & NodePose::kPosition) node->SetLocalPosition(pose.position);
        if (pose.channels & NodePose::kRotation) node->SetLocalRotation(pose.rotation);
        if (pose.channels & NodePose::kScale) node->SetLocalScale(pose.scale);
    }
}

void Animator::RecheckNodes() {
    // Lost nodes become null in place rather than being erased, which keeps the indexes aligned
    // with the pose.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i] = nodeHandles[i].Get();
    seenLosses = Transform::HeldLosses();
}

void Animator::ApplyRootMotion(const RootMotion& motion) {
    Transform& self = GetTransform();
    const glm::quat rotation = self.GetRotation();
    // The motion is in the object's own space, so its offset is turned by the rotation held before
    // this step. For an object turned 90° about Y, a motion of (0, 0, 1) moves it by (1, 0, 0) in
    // the world.
    self.SetPositionAndRotation(self.GetPosition() + rotation * motion.position, rotation * motion.rotation);
}

void Animator::Deliver(const std::vector<PlaybackNotice>& notices) {
    for (const PlaybackNotice& notice : notices) {
        switch (notice.kind) {
            case PlaybackNotice::Kind::Enter: notice.callback->OnStateEnter(*this); break;
            case PlaybackNotice::Kind::Update: notice.callback->OnStateUpdate(*this); break;
            case PlaybackNotice::Kind::Exit: notice.callback->OnStateExit(*this); break;
            case PlaybackNotice::Kind::Event: SendEvent(*notice.method); break;
        }
    }
}

// Every behaviour of this object that registers a method of that name without arguments receives it.
void Animator::SendEvent(const std::string& method) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    const auto& components = GetGameObject().GetAllComponents();
    bool received = false;
    // Walked by index with the size read each round, because a called method may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        const TypeInfo* type = behaviour ? registry.Of(*behaviour) : nullptr;
        const MethodInfo* receiver = type ? type->FindMethod(method) : nullptr;
        // A method that takes arguments does not count as a receiver, so if it is the only match
        // the warning below is given.
        if (!receiver || receiver->arity != 0) continue;
        received = true;
        LoadContext none;
        // A failing call is logged every time and does not stop the remaining behaviours from
        // receiving the event.
        if (auto fault = receiver->call(receiver->isStatic ? nullptr : behaviour, Json::array(), none))
            Log::Error("Animator on '{}': event '{}' on {}: {}", GetName(), method, type->name, *fault);
    }
    if (!received) WarnOnce("event " + method, "no behaviour of this object has a method '" + method + "' for the event");
}

}  // namespace engine
