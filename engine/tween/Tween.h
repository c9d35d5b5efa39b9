#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

class Object;
class Transform;
class TweenState;

// A handle to one tween, and the factories that start them:
//     Tween::Move(transform, end, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete(done);
// A tween starts from its target's value when it first advances (after its delay), in the frame
// it is made in when that is before the tweens' point of the frame. A handle outliving its tween
// does nothing. Targets are weak: a tween whose target is destroyed ends silently.
class Tween {
public:
    // The ease of every tween not given one.
    static inline Ease defaultEase = Ease::OutQuad;

    Tween() = default;

    // Any value of any target, through a getter and a setter. Other modules add their kinds on
    // this (a body's MovePosition, a material's named colour). The getter and the setter run only
    // while `target` lives, so they may hold on to it.
    template <class V>
    static Tween To(Object& target, Getter<V> getter, Setter<V> setter, V end, float duration) {
        return Start(target, std::make_unique<ValueTrack<V>>(std::move(getter), std::move(setter), std::move(end)), duration);
    }
    // A tween of a value the caller writes itself.
    static Tween Start(Object& target, std::unique_ptr<TweenTrack> track, float duration);

    static Tween Move(Transform& target, glm::vec3 end, float duration);
    static Tween LocalMove(Transform& target, glm::vec3 end, float duration);
    static Tween MoveX(Transform& target, float end, float duration);
    static Tween MoveY(Transform& target, float end, float duration);
    static Tween MoveZ(Transform& target, float end, float duration);
    static Tween LocalMoveX(Transform& target, float end, float duration);
    static Tween LocalMoveY(Transform& target, float end, float duration);
    static Tween LocalMoveZ(Transform& target, float end, float duration);

    // End rotations in Euler degrees.
    static Tween Rotate(Transform& target, glm::vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, glm::vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
    // Turns to look at a fixed point, seen from where the object is when the tween starts.
    static Tween LookAt(Transform& target, glm::vec3 point, float duration, AxisConstraint axis = AxisConstraint::None,
                        glm::vec3 up = {0, 1, 0});
    // Turns to face `other`, following it while it moves.
    static Tween Face(Transform& target, Transform& other, float duration, glm::vec3 up = {0, 1, 0});

    static Tween Scale(Transform& target, glm::vec3 end, float duration);
    static Tween Scale(Transform& target, float end, float duration) { return Scale(target, glm::vec3(end), duration); }

    // Strengths in world units for positions and Euler degrees for rotations; linear by default,
    // as the fade is part of the shake. Both end exactly at the start value.
    static Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options = {});
    static Tween ShakeRotation(Transform& target, float duration, glm::vec3 strength, ShakeOptions options = {});
    static Tween ShakePosition(Transform& target, float duration, float strength, ShakeOptions options = {}) {
        return ShakePosition(target, duration, glm::vec3(strength), options);
    }
    static Tween ShakeRotation(Transform& target, float duration, float strength, ShakeOptions options = {}) {
        return ShakeRotation(target, duration, glm::vec3(strength), options);
    }
    static Tween PunchPosition(Transform& target, glm::vec3 punch, float duration, PunchOptions options = {});
    static Tween PunchRotation(Transform& target, glm::vec3 punch, float duration, PunchOptions options = {});
    // Shakes any vector value: a position, a body's position, Euler angles.
    static Tween Shake(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                       glm::vec3 strength, ShakeOptions options = {});
    static Tween Punch(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch,
                       float duration, PunchOptions options = {});

    // From where the object is through every waypoint, at an even speed.
    static Tween Path(Transform& target, std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});
    // A path through any position setter; `orient`, when given, is told the heading along the path.
    static Tween Path(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> waypoints,
                      float duration, PathOptions options = {}, Setter<glm::quat> orient = nullptr);

    // Types the end text over the start text; works on any string setter (labels, captions).
    static Tween Text(Object& target, Getter<std::string> getter, Setter<std::string> setter, std::string end,
                      float duration, TextOptions options = {});

    // Every tween of `target` (and, for an object, of its components) ends without completing.
    static int Kill(const Object& target);
    static int KillById(const std::string& id);
    static int KillAll();

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetRelative(bool relative = true);
    Tween& SetRealTime(bool realTime = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(std::string id);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    void Pause();
    void Play();
    void Restart();
    void Kill();  // without completing
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;  // only ever seen with auto-kill off

private:
    explicit Tween(std::weak_ptr<TweenState> tweenState) : state(std::move(tweenState)) {}

    std::weak_ptr<TweenState> state;
};

}  // namespace engine
