/*
 * Turns each kind of tween into a TweenTrack and hands it to the engine's TweenSystem. The
 * factories all end in Start, which wraps the track in a shared TweenState, adds it to the system
 * and returns a handle holding only a weak pointer. Setters and controls lock that pointer and do
 * nothing once the state is gone, so a chain of calls works even on the empty handle of a tween
 * that was not started. The lambdas given to the tracks hold references to their targets, so they
 * may run only while the target lives.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/tween/FaceTrack.h"
#include "engine/tween/PathTrack.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TextTrack.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

std::string NameOf(const Object& target) {
    if (auto* component = dynamic_cast<const Component*>(&target)) return "'" + component->GetName() + "'";
    if (auto* object = dynamic_cast<const GameObject*>(&target)) return "'" + object->name + "'";
    return "an object";
}

// One axis of a vector property, the other two left as they are at each step.
Tween AxisMove(Transform& target, int axis, float end, float duration, bool local) {
    return Tween::To<float>(
        target, [&target, axis, local] { return (local ? target.GetLocalPosition() : target.GetPosition())[axis]; },
        [&target, axis, local](const float& value) {
            // Reads the whole position afresh on each step, so that a MoveX and a MoveY can run
            // together on one object without undoing each other's axis.
            glm::vec3 position = local ? target.GetLocalPosition() : target.GetPosition();
            position[axis] = value;
            local ? target.SetLocalPosition(position) : target.SetPosition(position);
        },
        end, duration);
}

// FullTurns works on the Euler angles as plain numbers, so going from 0 to 720 degrees about Y is
// two whole turns. Otherwise the end becomes a quaternion, in which 720 and 0 degrees are the same
// rotation and nothing would turn.
Tween Turn(Transform& target, glm::vec3 end, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::FullTurns) {
        return Tween::To<glm::vec3>(
            target, [&target, local] { return local ? target.GetLocalEulerAngles() : target.GetEulerAngles(); },
            [&target, local](const glm::vec3& degrees) {
                local ? target.SetLocalEulerAngles(degrees) : target.SetEulerAngles(degrees);
            },
            end, duration);
    }
    return Tween::To<glm::quat>(
        target, [&target, local] { return local ? target.GetLocalRotation() : target.GetRotation(); },
        [&target, local](const glm::quat& rotation) {
            local ? target.SetLocalRotation(rotation) : target.SetRotation(rotation);
        },
        Euler(end), duration);
}

// The look rotation, turned only about `axis` from `start`.
glm::quat Constrained(const glm::quat& start, const glm::quat& look, AxisConstraint axis) {
    if (axis == AxisConstraint::None) return look;
    const int index = axis == AxisConstraint::X ? 0 : axis == AxisConstraint::Y ? 1 : 2;
    // Only the chosen axis takes its angle from the look rotation: a start of (10, 20, 0) and a
    // look of (30, 90, 0), constrained to Y, give (10, 90, 0).
    glm::vec3 degrees = EulerAngles(start);
    degrees[index] = EulerAngles(look)[index];
    return Euler(degrees);
}

Getter<glm::vec3> LocalPositionOf(Transform& target) {
    return [&target] { return target.GetLocalPosition(); };
}
Setter<glm::vec3> LocalPositionTo(Transform& target) {
    return [&target](const glm::vec3& value) { target.SetLocalPosition(value); };
}
// Euler angles rather than a quaternion, because shakes and punches add their offsets to the start
// value axis by axis.
Getter<glm::vec3> LocalAnglesOf(Transform& target) {
    return [&target] { return target.GetLocalEulerAngles(); };
}
Setter<glm::vec3> LocalAnglesTo(Transform& target) {
    return [&target](const glm::vec3& degrees) { target.SetLocalEulerAngles(degrees); };
}

}  // namespace

// Without a system the track is dropped and an empty handle returned, on which every call does
// nothing. A bad duration is logged too, but the tween is still added, with a duration of 0.
Tween Tween::Start(Object& target, std::unique_ptr<TweenTrack> track, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("tween of {}: the engine has no TweenSystem (add one with AddSystem<TweenSystem>()); not started",
                   NameOf(target));
        return {};
    }
    // The negated comparison also catches NaN, for which `>=` is false; infinity passes it and
    // needs the second test.
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        Log::Error("tween of {}: duration {} is not a finite number of seconds of at least 0; ends at once",
                   NameOf(target), duration);
        duration = 0.0f;
    }
    auto state = std::make_shared<TweenState>(target, std::move(track), duration);
    // The returned handle is weak and the local pointer goes on return, so the tween lives on only
    // through the reference passed to the system here.
    system->Add(state);
    return Tween(state);
}

Tween Tween::Move(Transform& target, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        target, [&target] { return target.GetPosition(); },
        [&target](const glm::vec3& value) { target.SetPosition(value); }, end, duration);
}

Tween Tween::LocalMove(Transform& target, glm::vec3 end, float duration) {
    return To<glm::vec3>(target, LocalPositionOf(target), LocalPositionTo(target), end, duration);
}

Tween Tween::MoveX(Transform& target, float end, float duration) { return AxisMove(target, 0, end, duration, false); }
Tween Tween::MoveY(Transform& target, float end, float duration) { return AxisMove(target, 1, end, duration, false); }
Tween Tween::MoveZ(Transform& target, float end, float duration) { return AxisMove(target, 2, end, duration, false); }
Tween Tween::LocalMoveX(Transform& target, float end, float duration) { return AxisMove(target, 0, end, duration, true); }
Tween Tween::LocalMoveY(Transform& target, float end, float duration) { return AxisMove(target, 1, end, duration, true); }
Tween Tween::LocalMoveZ(Transform& target, float end, float duration) { return AxisMove(target, 2, end, duration, true); }

Tween Tween::Rotate(Transform& target, glm::vec3 end, float duration, RotateMode mode) {
    return Turn(target, end, duration, mode, false);
}

Tween Tween::LocalRotate(Transform& target, glm::vec3 end, float duration, RotateMode mode) {
    return Turn(target, end, duration, mode, true);
}

Tween Tween::LookAt(Transform& target, glm::vec3 point, float duration, AxisConstraint axis, glm::vec3 up) {
    // The third argument is a function instead of an end value: the end depends on the start
    // rotation and on where the target stands when the tween starts, neither of which is known
    // while the tween is being made.
    auto track = std::make_unique<ValueTrack<glm::quat>>(
        [&target] { return target.GetRotation(); }, [&target](const glm::quat& value) { target.SetRotation(value); },
        [&target, point, axis, up](const glm::quat& start) {
            return Constrained(start, LookRotation(point - target.GetPosition(), up), axis);
        });
    return Start(target, std::move(track), duration);
}

Tween Tween::Face(Transform& target, Transform& other, float duration, glm::vec3 up) {
    // The end moves with `other`, so a fixed end value won't do and FaceTrack gets both
    // transforms. Start is told only of `target`.
    return Start(target, std::make_unique<FaceTrack>(target, other, up), duration);
}

Tween Tween::Scale(Transform& target, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        target, [&target] { return target.GetLocalScale(); },
        [&target](const glm::vec3& value) { target.SetLocalScale(value); }, end, duration);
}

Tween Tween::ShakePosition(Transform& target, float duration, glm::vec3 strength, ShakeOptions options) {
    return Shake(target, LocalPositionOf(target), LocalPositionTo(target), duration, strength, options);
}

Tween Tween::ShakeRotation(Transform& target, float duration, glm::vec3 strength, ShakeOptions options) {
    return Shake(target, LocalAnglesOf(target), LocalAnglesTo(target), duration, strength, options);
}

Tween Tween::PunchPosition(Transform& target, glm::vec3 punch, float duration, PunchOptions options) {
    return Punch(target, LocalPositionOf(target), LocalPositionTo(target), punch, duration, options);
}

Tween Tween::PunchRotation(Transform& target, glm::vec3 punch, float duration, PunchOptions options) {
    return Punch(target, LocalAnglesOf(target), LocalAnglesTo(target), punch, duration, options);
}

Tween Tween::Shake(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                   glm::vec3 strength, ShakeOptions options) {
    // Captures its parameters by value, since the curve is made later, in ShakeTrack::Begin, when
    // this call's arguments are gone. Each Begin calls it again and so draws a new shake.
    auto curve = [strength, duration, options] { return ShakeCurve::Shake(strength, duration, options); };
    // Set right after Start to replace the default ease; a SetEase by the caller comes later and
    // still wins.
    return Start(target, std::make_unique<ShakeTrack>(std::move(getter), std::move(setter), curve), duration)
        .SetEase(Ease::Linear);
}

Tween Tween::Punch(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                   PunchOptions options) {
    auto curve = [punch, duration, options] { return ShakeCurve::Punch(punch, duration, options); };
    return Start(target, std::make_unique<ShakeTrack>(std::move(getter), std::move(setter), curve), duration)
        .SetEase(Ease::Linear);
}

Tween Tween::Path(Transform& target, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
    // The rotation setter is always passed, but PathTrack calls it only when
    // `options.orientToPath` is set.
    return Path(
        target, [&target] { return target.GetPosition(); },
        [&target](const glm::vec3& value) { target.SetPosition(value); }, std::move(waypoints), duration, options,
        [&target](const glm::quat& rotation) { target.SetRotation(rotation); });
}

Tween Tween::Path(Object& target, Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> waypoints,
                  float duration, PathOptions options, Setter<glm::quat> orient) {
    return Start(target,
                 std::make_unique<PathTrack>(std::move(getter), std::move(setter), std::move(waypoints), options,
                                             std::move(orient)),
                 duration);
}

Tween Tween::Text(Object& target, Getter<std::string> getter, Setter<std::string> setter, std::string end,
                  float duration, TextOptions options) {
    return Start(target, std::make_unique<TextTrack>(std::move(getter), std::move(setter), std::move(end), std::move(options)),
                 duration);
}

// The static kills pass on the system's result, or 0 when there is no system. The member Kill
// further down ends only its own handle's tween.
int Tween::Kill(const Object& target) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Kill(target) : 0;
}

int Tween::KillById(const std::string& id) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillById(id) : 0;
}

int Tween::KillAll() {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillAll() : 0;
}

// The setters share one pattern: lock the weak pointer, change the state if it is still there, and
// return this handle for chaining. They write straight into the live state, so they can also be
// called on a tween already running.
Tween& Tween::SetEase(Ease ease) {
    if (auto tween = state.lock()) tween->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto tween = state.lock()) {
        // Every negative count is stored as -1, which leaves a single negative value to test for:
        // -5 becomes -1, while 0 and 3 are kept as given.
        tween->loops = loops < 0 ? -1 : loops;
        tween->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto tween = state.lock()) tween->delay = seconds;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto tween = state.lock()) tween->relative = relative;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto tween = state.lock()) tween->realTime = realTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto tween = state.lock()) tween->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto tween = state.lock()) tween->id = std::move(id);
    return *this;
}

// Replaces any earlier callback instead of adding to it, and an empty function clears it; OnUpdate
// does the same.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto tween = state.lock()) tween->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto tween = state.lock()) tween->onUpdate = std::move(callback);
    return *this;
}

// The locked pointer keeps the state in existence for the length of the call, even if the system
// lets go of it meanwhile.
void Tween::Pause() {
    if (auto tween = state.lock()) tween->Pause();
}

void Tween::Play() {
    if (auto tween = state.lock()) tween->Play();
}

void Tween::Restart() {
    if (auto tween = state.lock()) tween->Restart();
}

void Tween::Kill() {
    if (auto tween = state.lock()) tween->Kill();
}

bool Tween::IsActive() const {
    // The state can still exist after its tween has ended, for instance while something else holds
    // a reference, so a successful lock alone doesn't prove the tween active.
    auto tween = state.lock();
    return tween && tween->IsAlive();
}

bool Tween::IsPlaying() const {
    auto tween = state.lock();
    return tween && tween->IsPlaying();
}

bool Tween::IsComplete() const {
    auto tween = state.lock();
    // Being alive is required as well, so a tween that has ended is not reported as complete just
    // because its state is still there.
    return tween && tween->IsAlive() && tween->IsComplete();
}

}  // namespace engine
