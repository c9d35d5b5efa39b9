#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSettings.h"

class dtCrowd;

namespace engine {

class NavAgent;

// Gives a loaded scene its navigation mesh: the bake beside its file (NavBake) as the scene loads,
// or, where there is none that fits, a mesh cut once its first agent is enabled (a scene without
// agents never pays for one): at once around each agent, the rest a few tiles a frame. Moves the
// agents on it every frame; in a large crowd, those far from their destination every other frame.
class NavigationSystem : public System {
public:
    explicit NavigationSystem(NavSettings settings = {});
    ~NavigationSystem() override;

    // The surfaces the scene's NavSurfaces give, as the mesh is cut from them.
    static NavGeometry GeometryOf(Scene& scene);
    // Cuts the mesh from the scene's NavSurfaces; false, with the reason logged, when it cannot.
    bool Build(Scene& scene);
    const NavMesh* Mesh() const { return mesh.get(); }
    const NavSettings& Settings() const { return settings; }

    void SceneActivated(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;
    void Navigate() override;

    // Called by agents.
    void Join(NavAgent& agent);
    void Leave(NavAgent& agent);
    void Steer(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    glm::vec3 Velocity(const NavAgent& agent) const;

private:
    bool Start(Scene& scene, bool whole);
    // The scene's bake, if it has one that fits its surfaces; false when it has none.
    bool LoadBake(Scene& scene);
    void StartCrowd();
    dtCrowd* MakeCrowd(int agentRoom) const;
    // Moves the agents to a crowd with twice the room; false when the crowd has all it may.
    bool Grow();
    void Label(const Scene& scene);
    void Report(const Fault& fault);
    void Place(NavAgent& agent);
    void Unplace(NavAgent& agent);
    // Files the agent with those the crowd steps by the frame's time, those it steps by the time
    // since their last step, or those it leaves standing this frame.
    void Schedule(NavAgent& agent);
    // Steps the crowd by `seconds`, the agents of `held` standing where they are, met as neighbours.
    void StepHolding(std::initializer_list<const std::vector<int>*> held, float seconds);
    unsigned FramesSinceTurn(const NavAgent& agent) const;
    float SecondsOfLastFrames(unsigned frames) const;
    void Follow(NavAgent& agent, float deltaTime);
    void Reset();

    NavSettings settings;
    std::unique_ptr<NavMesh> mesh;
    dtCrowd* crowd = nullptr;
    int room = 0;  // agents the crowd has slots for
    std::vector<NavAgent*> agents;
    unsigned frame = 0;
    // How often an agent far from its destination is stepped, and the time of the last frames.
    // Every fourth frame cost a horde of 4,000 a quarter less again, but its catching up let a
    // packed horde's bodies sink halfway into each other a third more often; every other, 7%.
    static constexpr unsigned kFarInterval = 2;
    std::array<float, kFarInterval> frameSeconds{};
    std::vector<int> everyFrame, catchingUp, waiting;  // the frame's schedule, by crowd index
    bool large = false;  // the crowd saves on the agents a player would not watch
    bool meshOwed = false;  // a scene has loaded and its mesh is not cut yet
    std::string sceneLabel;  // how faults of the mesh name its scene
};

}  // namespace engine
