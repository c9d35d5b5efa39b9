#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

// True: a bool is true. False: it is false. Set: a trigger is set. Greater/Less: a float against threshold.
enum class ConditionMode { True, False, Set, Greater, Less };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // Fraction of the source state's clip length (above 1 for later loops) that must have played.
    std::optional<float> exitTime;
    float duration = 0.0f;  // cross-fade, in seconds of the animator's time
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a state that holds the pose it is given
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // the clip's and the state's own, in time order
    std::vector<std::string> callbacks;  // registered state callback types
    std::vector<int> trackNodes;         // per clip track, its index in the controller's node list

    float Length() const { return clip ? clip->length : 0.0f; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;  // the first layer is always applied whole
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried first, in file order
    std::vector<AnimatorTransition> transitions;          // from a state, in file order
};

// A state machine description shared by every animator that plays it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::string> nodePaths;  // every node any clip animates, below the animator's object

    int FindParameter(const std::string& parameterName) const;
    int FindState(int layer, const std::string& stateName) const;
};

}  // namespace engine
