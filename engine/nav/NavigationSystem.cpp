#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

// How far around a point the mesh is searched: agents stand on it, destinations may lie far off it.
constexpr glm::vec3 kStandingReach{1.0f, 2.0f, 1.0f};
constexpr glm::vec3 kDestinationReach{5.0f, 10.0f, 5.0f};
constexpr glm::vec3 kAnywhere{1e4f, 1e4f, 1e4f};
// An object moved farther than this by someone else since the last frame was teleported.
constexpr float kTeleportDistance = 0.01f;
constexpr float kLargestAgentRadius = 3.0f;
// How many radii around itself an agent looks for neighbours (and keeps them at bay). The crowd
// takes the first 32 agents its grid finds in the square of that reach, in grid order, not nearest
// first, and steers clear of the 6 nearest of those. In a packed horde a square reaching 6 radii
// each way holds about 32; a wider one can drop the very neighbours an agent is pressed against.
constexpr float kNeighbourReach = 6.0f;
// Detour's crowd cuts its neighbour grid into cells three times the radius it is given.
constexpr float kGridCellsPerRadius = 3.0f;
// Looking for a shortcut along the path is a raycast; a corridor left a few frames without one
// is still a good path, so each agent looks every this many frames, the crowd taking turns.
constexpr unsigned kShortcutInterval = 4;
// Once a level's first agent appears its mesh is cut a few tiles a frame, and at once wherever an
// agent stands or is sent; a path through tiles not cut yet is planned again when they are.
constexpr int kTilesPerFrame = 2;
// Avoidance samples dominate a crowd's cost. An agent alone steers by walls only and needs its
// samples refined twice to hug them and to reach a destination at the mesh's rim; one with
// neighbours is jostled by them anyway, and refining once keeps a packed horde apart as well
// (in bench/game's pursuit, fewer bodies sink halfway into each other) at half the samples.
constexpr unsigned char kOpenAvoidance = 0;
constexpr unsigned char kCrowdedAvoidance = 1;
// A crowd of more agents than a level ever holds at once (a horde, a stress test) saves where a
// player would not see it; smaller ones step every agent every frame as they always have.
constexpr std::size_t kLargeCrowd = 500;
// In a large crowd an agent farther than this from its destination is stepped every other frame
// (kFarInterval) by the time since its last step, in turns spread over the crowd: the horde's tail,
// far behind what it chases, costs a fraction of its head, whose steps a player sees. In between
// it is drawn carried on by its velocity, and its neighbours meet it where the crowd last put it.
constexpr float kFarDistance = 30.0f;
// A new destination this close to the current one moves the end of the path rather than replanning it.
constexpr float kTargetNudge = 1.0f;
// Detour's crowd walks every slot it has each frame, taken or not, so it starts with room for the
// handful of agents a street has at once and doubles its room whenever it fills, up to the
// settings' most.
constexpr int kFirstRoom = 64;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

dtCrowdAgentParams ParamsOf(const NavAgent& agent, bool seekShortcut, bool crowded) {
    dtCrowdAgentParams params{};
    params.radius = std::min(agent.radius, kLargestAgentRadius);
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = params.radius * kNeighbourReach;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                         DT_CROWD_OPTIMIZE_TOPO;
    if (seekShortcut) params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    params.obstacleAvoidanceType = crowded ? kCrowdedAvoidance : kOpenAvoidance;
    return params;
}

// An agent as it stood in another crowd, in the same slot of `to`: where it is, how it moves, the
// path it follows and its neighbours. A path still being planned is asked for again; the walls near
// it are found afresh in the next update (Detour's boundary cannot be copied).
void MoveOver(const dtCrowdAgent& from, dtCrowd& to, int index) {
    dtCrowdAgent& agent = *to.getEditableAgent(index);
    agent.state = from.state;
    agent.partial = from.partial;
    agent.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
    agent.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    agent.topologyOptTime = from.topologyOptTime;
    agent.nneis = from.nneis;
    std::copy_n(from.neis, from.nneis, agent.neis);
    agent.desiredSpeed = from.desiredSpeed;
    std::copy_n(from.npos, 3, agent.npos);
    std::copy_n(from.disp, 3, agent.disp);
    std::copy_n(from.dvel, 3, agent.dvel);
    std::copy_n(from.nvel, 3, agent.nvel);
    std::copy_n(from.vel, 3, agent.vel);
    agent.ncorners = from.ncorners;
    std::copy_n(from.cornerVerts, 3 * from.ncorners, agent.cornerVerts);
    std::copy_n(from.cornerFlags, from.ncorners, agent.cornerFlags);
    std::copy_n(from.cornerPolys, from.ncorners, agent.cornerPolys);
    switch (from.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            agent.targetState = from.targetState;
            agent.targetRef = from.targetRef;
            std::copy_n(from.targetPos, 3, agent.targetPos);
            agent.targetReplan = from.targetReplan;
            agent.targetReplanTime = from.targetReplanTime;
            break;
        case DT_CROWDAGENT_TARGET_VELOCITY: to.requestMoveVelocity(index, from.targetPos); break;
        case DT_CROWDAGENT_TARGET_NONE:
        case DT_CROWDAGENT_TARGET_FAILED: agent.targetState = from.targetState; break;
        default: to.requestMoveTarget(index, from.targetRef, from.targetPos); break;
    }
}

}  // namespace

NavigationSystem::NavigationSystem(NavSettings navSettings) : settings(navSettings) {}

NavigationSystem::~NavigationSystem() {
    Reset();
    for (NavAgent* agent : agents) agent->navigation = nullptr;
}

void NavigationSystem::Reset() {
    for (NavAgent* agent : agents) agent->crowdIndex = -1;
    dtFreeCrowd(crowd);
    crowd = nullptr;
    mesh.reset();
}

bool NavigationSystem::Build(Scene& scene) { return Start(scene, true); }

NavGeometry NavigationSystem::GeometryOf(Scene& scene) {
    NavGeometry geometry;
    scene.ForEachObject([&](GameObject& object) {
        for (const NavSurface* surface : object.GetComponents<NavSurface>()) surface->AddTo(geometry);
    });
    return geometry;
}

bool NavigationSystem::Start(Scene& scene, bool whole) {
    Reset();
    meshOwed = false;
    const NavGeometry geometry = GeometryOf(scene);
    if (geometry.TriangleCount() == 0) return false;
    Label(scene);
    const Fault fault = whole ? NavMesh::Build(geometry, settings, mesh) : NavMesh::Prepare(geometry, settings, mesh);
    if (fault) {
        Report(fault);
        return false;
    }
    StartCrowd();
    return true;
}

bool NavigationSystem::LoadBake(Scene& scene) {
    const SceneEntry* entry = Scenes().Find(scene.GetBuildIndex());
    if (!entry || entry->file.empty()) return false;
    const std::string bake = NavBake::BesideScene(entry->file);
    std::filesystem::path file;
    if (AssetDatabase::Current().Resolve(bake, file)) return false;
    const NavGeometry geometry = GeometryOf(scene);
    if (auto fault = NavBake::ReadFile(file, NavBake::Fingerprint(geometry, settings), mesh)) {
        Log::Warning("{}: {}; the level cuts its mesh as it plays", bake, *fault);
        return false;
    }
    Label(scene);
    StartCrowd();
    return true;
}

// Named as its load would be: by its file where it came from one.
void NavigationSystem::Label(const Scene& scene) {
    const SceneEntry* entry = Scenes().Find(scene.GetBuildIndex());
    sceneLabel = entry && !entry->file.empty() ? entry->file : "scene '" + scene.GetName() + "'";
}

void NavigationSystem::StartCrowd() {
    room = std::min(kFirstRoom, settings.maxAgents);
    crowd = MakeCrowd(room);
    for (NavAgent* agent : agents) Place(*agent);
}

dtCrowd* NavigationSystem::MakeCrowd(int agentRoom) const {
    dtCrowd* made = dtAllocCrowd();
    // Grid cells as wide as a typical agent's neighbour reach: coarser ones hand every search far
    // more candidates than the crowd keeps, and it keeps the first found, not the nearest (with
    // cells twice as wide, a fifth of a horde of 1,000 sank halfway into a neighbour); finer
    // ones file each agent in many cells.
    made->init(agentRoom, settings.agentRadius * kNeighbourReach / kGridCellsPerRadius, &mesh->Detour());
    dtObstacleAvoidanceParams avoidance = *made->getObstacleAvoidanceParams(kOpenAvoidance);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    made->setObstacleAvoidanceParams(kOpenAvoidance, &avoidance);
    avoidance.adaptiveDepth = 1;
    made->setObstacleAvoidanceParams(kCrowdedAvoidance, &avoidance);
    return made;
}

bool NavigationSystem::Grow() {
    if (room >= settings.maxAgents) return false;
    const int larger = static_cast<int>(std::min<long>(2L * room, settings.maxAgents));
    dtCrowd* grown = MakeCrowd(larger);
    // Slot for slot, free ones too until every slot is across, so that each agent keeps its index:
    // the crowd steers its agents in index order and names neighbours by index.
    for (int slot = 0; slot < room; ++slot) {
        const dtCrowdAgent& from = *crowd->getAgent(slot);
        grown->addAgent(from.npos, &from.params);
        if (from.active) MoveOver(from, *grown, slot);
    }
    for (int slot = 0; slot < room; ++slot)
        if (!crowd->getAgent(slot)->active) grown->removeAgent(slot);
    dtFreeCrowd(crowd);
    crowd = grown;
    room = larger;
    return true;
}

void NavigationSystem::Report(const Fault& fault) {
    if (fault) Scenes().ReportSceneFault(sceneLabel + ": " + *fault);
}

void NavigationSystem::SceneActivated(Scene& scene) {
    Reset();
    meshOwed = !LoadBake(scene);
}

void NavigationSystem::SceneUnloading(Scene&) {
    Reset();
    meshOwed = false;
}

void NavigationSystem::Join(NavAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
    agent.navigation = this;
    if (meshOwed) Start(agent.GetGameObject().GetScene(), false);  // places every agent, this one too
    Place(agent);
}

void NavigationSystem::Leave(NavAgent& agent) {
    Unplace(agent);
    std::erase(agents, &agent);
    agent.navigation = nullptr;
}

void NavigationSystem::Place(NavAgent& agent) {
    if (!crowd || agent.crowdIndex >= 0) return;
    Report(mesh->CutAround(agent.GetTransform().GetPosition(), kStandingReach.x));
    const auto spot = mesh->Nearest(agent.GetTransform().GetPosition(), kStandingReach);
    if (!spot) {
        Log::Warning("NavAgent '{}' is not on the navigation mesh", agent.GetName());
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent, true, false);
    agent.crowdIndex = crowd->addAgent(&spot->point.x, &params);
    if (agent.crowdIndex < 0 && Grow()) agent.crowdIndex = crowd->addAgent(&spot->point.x, &params);
    if (agent.crowdIndex < 0) {
        Log::Warning("NavAgent '{}': the crowd is full ({} agents)", agent.GetName(), settings.maxAgents);
        return;
    }
    agent.placedAt = agent.GetTransform().GetPosition();
    agent.far = false;
    Steer(agent);
}

void NavigationSystem::Unplace(NavAgent& agent) {
    if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
}

void NavigationSystem::Steer(NavAgent& agent) {
    if (!crowd || agent.crowdIndex < 0) return;
    if (!agent.hasDestination || agent.stopped) {
        crowd->resetMoveTarget(agent.crowdIndex);
        return;
    }
    dtCrowdAgent* state = crowd->getEditableAgent(agent.crowdIndex);
    const bool planning = state->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                          state->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                          state->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (planning && glm::distance(ToVec(state->targetPos), agent.destination) < kTargetNudge) return;
    if (state->targetState == DT_CROWDAGENT_TARGET_VALID &&
        glm::distance(ToVec(state->targetPos), agent.destination) < kTargetNudge) {
        // A chased target moves a little every frame: slide the end of the path along the mesh
        // instead of planning it again, which is what makes a few hundred chasers affordable.
        if (state->corridor.moveTargetPosition(&agent.destination.x, &mesh->Query(), crowd->getFilter(0))) {
            std::copy_n(state->corridor.getTarget(), 3, state->targetPos);
            state->targetRef = state->corridor.getLastPoly();
            agent.destination = ToVec(state->targetPos);
            return;
        }
    }
    Report(mesh->CutAround(agent.destination, kDestinationReach.x));
    auto target = mesh->Nearest(agent.destination, kDestinationReach);
    if (!target) target = mesh->Nearest(agent.destination, kAnywhere);
    if (target) {
        agent.destination = target->point;
        crowd->requestMoveTarget(agent.crowdIndex, target->polygon, &target->point.x);
    }
}

void NavigationSystem::Navigate() {
    const float deltaTime = Time::deltaTime;
    if (!crowd || deltaTime <= 0.0f) return;
    for (int tile = 0; tile < kTilesPerFrame && !mesh->Complete(); ++tile) Report(mesh->CutNext());
    ++frame;
    frameSeconds[frame % kFarInterval] = deltaTime;
    everyFrame.clear();
    catchingUp.clear();
    waiting.clear();
    large = agents.size() > kLargeCrowd;
    for (NavAgent* agent : agents) {
        if (agent->crowdIndex < 0) continue;
        if (glm::distance(agent->GetTransform().GetPosition(), agent->placedAt) > kTeleportDistance) {
            Unplace(*agent);
            Place(*agent);
            if (agent->crowdIndex < 0) continue;
        }
        Schedule(*agent);
    }
    StepHolding({&catchingUp, &waiting}, deltaTime);
    if (!catchingUp.empty()) StepHolding({&everyFrame, &waiting}, SecondsOfLastFrames(kFarInterval));
    for (NavAgent* agent : agents)
        if (agent->crowdIndex >= 0) Follow(*agent, deltaTime);
}

unsigned NavigationSystem::FramesSinceTurn(const NavAgent& agent) const {
    return (frame + static_cast<unsigned>(agent.crowdIndex)) % kFarInterval;
}

void NavigationSystem::Schedule(NavAgent& agent) {
    dtCrowdAgent* state = crowd->getEditableAgent(agent.crowdIndex);
    const bool turn = FramesSinceTurn(agent) == 0;
    const bool walking = state->state == DT_CROWDAGENT_STATE_WALKING;
    if (walking && agent.far && !turn) {
        waiting.push_back(agent.crowdIndex);
        return;
    }
    const bool seekShortcut = (frame + static_cast<unsigned>(agent.crowdIndex)) % kShortcutInterval == 0;
    const dtCrowdAgentParams params = ParamsOf(agent, seekShortcut, state->nneis > 0);
    crowd->updateAgentParameters(agent.crowdIndex, &params);
    if (!walking) return;
    // On its turn an agent is stepped as chosen at its last turn, and chosen again for the frames to its next.
    (agent.far ? catchingUp : everyFrame).push_back(agent.crowdIndex);
    if (turn)
        agent.far = large && agent.hasDestination && !agent.stopped &&
                    glm::distance(ToVec(state->npos), agent.destination) > kFarDistance;
}

void NavigationSystem::StepHolding(std::initializer_list<const std::vector<int>*> held, float seconds) {
    for (const auto* group : held)
        for (int index : *group) crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_INVALID;
    crowd->update(seconds, nullptr);
    for (const auto* group : held)
        for (int index : *group) crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
}

float NavigationSystem::SecondsOfLastFrames(unsigned frames) const {
    float seconds = 0.0f;
    for (unsigned back = 0; back < frames; ++back) seconds += frameSeconds[(frame - back) % kFarInterval];
    return seconds;
}

void NavigationSystem::Follow(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent* state = crowd->getAgent(agent.crowdIndex);
    Transform& transform = agent.GetTransform();
    const glm::vec3 heading(state->vel[0], 0.0f, state->vel[2]);
    agent.placedAt = ToVec(state->npos);
    if (agent.far) agent.placedAt += heading * SecondsOfLastFrames(FramesSinceTurn(agent));
    transform.SetPosition(agent.placedAt);

    if (glm::length(heading) > 0.1f) {
        const glm::quat facing = LookRotation(heading);
        const glm::quat rotation = transform.GetRotation();
        const float angle = Angle(rotation, facing);
        const float turn = agent.angularSpeed * deltaTime;
        if (angle > 0.0f) transform.SetRotation(angle <= turn ? facing : glm::slerp(rotation, facing, turn / angle));
    }
    if (agent.hasDestination && !agent.stopped && agent.stoppingDistance > 0.0f &&
        RemainingDistance(agent) <= agent.stoppingDistance)
        crowd->resetMoveTarget(agent.crowdIndex);
}

float NavigationSystem::RemainingDistance(const NavAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0 || !agent.hasDestination) return 0.0f;
    const dtCrowdAgent* state = crowd->getAgent(agent.crowdIndex);
    if (state->targetState == DT_CROWDAGENT_TARGET_NONE) return glm::distance(ToVec(state->npos), agent.destination);
    // Along the corners of the straight path ahead, then straight on from the last one.
    float distance = 0.0f;
    glm::vec3 from = ToVec(state->npos);
    for (int i = 0; i < state->ncorners; ++i) {
        const glm::vec3 corner = ToVec(&state->cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
        if (state->cornerFlags[i] & DT_STRAIGHTPATH_END) return distance;
    }
    return distance + glm::distance(from, agent.destination);
}

glm::vec3 NavigationSystem::Velocity(const NavAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0) return glm::vec3(0.0f);
    return ToVec(crowd->getAgent(agent.crowdIndex)->vel);
}

}  // namespace engine
