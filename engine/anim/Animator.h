#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LayerPlayback.h"
#include "engine/anim/Pose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace engine {

class AnimationSystem;

// Plays a controller's state machine on the nodes below its object. The AnimationSystem advances
// it once a frame by game time × speed: states change on the parameters, the blended pose is
// written to the nodes, root motion moves the object, then events and state callbacks run.
class Animator : public Behaviour {
public:
    static void Reflect(Type<Animator>& type);

    std::string controller;        // asset name, read on first use
    float speed = 1.0f;            // playback speed; below zero counts as zero
    bool applyRootMotion = false;  // the clips' root motion moves this object

    void OnEnable() override;
    void OnDisable() override;

    // Plays `asset` instead of the named controller, from its default states.
    void SetController(std::shared_ptr<const AnimatorController> playing);
    const AnimatorController* GetController() const;

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetTrigger(const std::string& name) const;

    int GetLayerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Empty names while nothing plays on the layer.
    const std::string& GetCurrentStateName(int layer = 0) const;
    const std::string& GetNextStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Of the current state: 1 at the end of its first pass, 2 at the end of its second.
    float GetNormalizedTime(int layer = 0) const;

    // Finds the animated nodes again and takes their present local pose as the rest pose; for
    // hierarchies built or changed after the animator first played.
    void Rebind();

private:
    friend class AnimationSystem;

    // The frame's step: states, pose, root motion, then events and state callbacks.
    void Advance(float deltaTime);
    // For the system's walk over a crowd: the list of animated nodes, then the nodes' poses.
    void PrefetchNodeList() const;
    void PrefetchNodes() const;

    // Resolves `controller` if it changed; false while there is nothing to play.
    bool Ready() const;
    // Reads the named controller into the shared cache without starting it; a fault is reported
    // when the animator first plays.
    void ReadController() const;
    void Play(std::shared_ptr<const AnimatorController> playing) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    int Parameter(const std::string& name, ParameterType type) const;
    const LayerPlayback* Layer(int layer) const;
    void ApplyPose();
    // Drops the nodes destroyed since the last look.
    void RecheckNodes();
    void ApplyRootMotion(const RootMotion& motion);
    void Deliver(const std::vector<PlaybackNotice>& notices);
    void SendEvent(const std::string& method);

    // Playback follows the controller, which loads lazily on first use, getters included.
    mutable std::string loadedName;
    mutable std::shared_ptr<const AnimatorController> asset;
    mutable std::vector<float> values;
    mutable std::vector<LayerPlayback> layers;
    mutable std::vector<PlaybackNotice> pending;  // delivered after the next pose is applied
    mutable bool bound = false;
    mutable std::set<std::string, std::less<>> warned;

    // The animated nodes, by plain pointer: a crowd's frame writes them all, and a handle apiece
    // would cost a cache line each. The handles tell which are gone when a held transform goes.
    std::vector<Transform*> nodes;
    std::vector<Ref<Transform>> nodeHandles;
    std::uint64_t seenLosses = 0;
    Pose bindPose;
    int systemSlot = -1;
};

}  // namespace engine
