#pragma once

namespace engine {

class GameObject;
class Scene;
class Template;
class Transform;

// A copy of a template or of a live object, with its children and components. References inside
// the copied tree point at the copy; references to anything else are kept. Placed under `parent`
// (a root of the active scene when null) with the original's local placement, or with its world
// pose when asked. The copy's Awake and OnEnable run before the call returns.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorldPose = false);

// The same into any scene: a live one wakes the copy at once, another when it goes live.
GameObject& CopyInto(Scene& scene, const GameObject& original, Transform* parent, bool keepWorldPose);

}  // namespace engine
