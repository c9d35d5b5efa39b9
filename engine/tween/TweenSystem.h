#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Object;
class TweenState;

// Runs every tween of the engine once per frame, after routines and before animation. Add it to
// the engine once (engine.AddSystem<TweenSystem>()); Tween's factories find it there.
class TweenSystem : public System {
public:
    // The system of the current engine, or null when there is none.
    static TweenSystem* Current();

    void Add(std::shared_ptr<TweenState> tween);
    void AdvanceTweens() override;

    // Without completing: completion callbacks do not run.
    int Kill(const Object& target);
    int KillById(const std::string& id);
    int KillAll();

    // Tweens not yet over, paused ones included.
    int Count() const;

private:
    std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace engine
