#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Animate() {
    // Events may enable or disable animators: those joining wait for the next frame.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[i]) animator->Advance(Time::deltaTime);
    if (emptySlots) Compact();
}

void AnimationSystem::SceneActivated(Scene& scene) {
    scene.ForEachObject([](GameObject& object) {
        for (const Animator* animator : object.GetComponents<Animator>()) animator->ReadController();
    });
}

void AnimationSystem::Join(Animator& animator) {
    animator.systemSlot = static_cast<int>(animators.size());
    animators.push_back(&animator);
}

void AnimationSystem::Leave(Animator& animator) {
    animators[static_cast<std::size_t>(animator.systemSlot)] = nullptr;
    animator.systemSlot = -1;
    ++emptySlots;
}

void AnimationSystem::Compact() {
    animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
    for (std::size_t i = 0; i < animators.size(); ++i) animators[i]->systemSlot = static_cast<int>(i);
    emptySlots = 0;
}

}  // namespace engine
