#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Animate() {
    // Events may enable or disable animators: those joining wait for the next frame.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        PrefetchAhead(i);
        if (Animator* animator = animators[i]) animator->Advance(Time::deltaTime);
    }
    if (emptySlots) Compact();
}

// A crowd's animators write bones far from one another's, hardly any still in cache: asking for
// the next ones' while this one samples its clips overlaps the misses. Each stage reads only what
// an earlier one asked for.
void AnimationSystem::PrefetchAhead(std::size_t animator) const {
    const auto ahead = [&](std::size_t distance) -> const Animator* {
        const std::size_t at = animator + distance;
        return at < animators.size() ? animators[at] : nullptr;
    };
    if (const Animator* far = ahead(3)) PrefetchObject(*far);
    if (const Animator* near = ahead(2)) near->PrefetchNodeList();
    if (const Animator* next = ahead(1)) next->PrefetchNodes();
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
