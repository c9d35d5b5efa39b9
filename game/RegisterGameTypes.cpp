#include "game/RegisterGameTypes.h"

#include "engine/anim/StateCallbackRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemies/AgentMoving.h"
#include "game/enemies/AnimationController.h"
#include "game/enemies/AnimationEvents.h"
#include "game/enemies/BodyParts.h"
#include "game/enemies/BotShooting.h"
#include "game/enemies/Bottle.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/CollisionController.h"
#include "game/enemies/MaroderController.h"
#include "game/enemies/MaroderState.h"
#include "game/enemies/Position.h"
#include "game/enemies/RagdollHelper.h"
#include "game/enemies/SetupedZombie.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieKinds.h"
#include "game/flow/CustomButton.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/Loading.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/flow/OffTimer.h"
#include "game/flow/SlowmoToggler.h"
#include "game/flow/SocialInit.h"
#include "game/flow/StartGame.h"
#include "game/flow/Tasksvisualizator.h"
#include "game/flow/TypeOfButton.h"
#include "game/flow/UIInstance.h"
#include "game/player/PlayerTruck.h"
#include "game/player/Shooting.h"
#include "game/player/ThrowObject.h"
#include "game/world/CarCollision.h"
#include "game/world/CarController.h"
#include "game/world/Cityzen.h"
#include "game/world/ParticleHolder.h"
#include "game/world/RelativeMotion.h"
#include "game/world/SetupedCar.h"
#include "game/world/SetupedObject.h"
#include "game/world/SpawnManager.h"
#include "game/world/SpawnZone.h"
#include "game/world/SwapPositions.h"
#include "game/world/TargetKinds.h"
#include "game/world/Waypoint.h"
#include "game/world/WheelCollision.h"

void RegisterGameTypes() {
    RegisterTargetKinds();
    engine::RegisterEnum<TypeOfButton>(
        {{"Restart", TypeOfButton::Restart}, {"Next", TypeOfButton::Next}, {"Start", TypeOfButton::Start}});
    engine::RegisterEnum<ZombieType>({{"Normal", ZombieType::Normal},
                                      {"FromDirt", ZombieType::FromDirt},
                                      {"Pudge", ZombieType::Pudge},
                                      {"Acid", ZombieType::Acid},
                                      {"OnRod", ZombieType::OnRod},
                                      {"Driver", ZombieType::Driver}});
    engine::RegisterEnum<ZombieDoState>(
        {{"Running", ZombieDoState::Running}, {"Atacking", ZombieDoState::Atacking}, {"Throwing", ZombieDoState::Throwing}});
    engine::RegisterEnum<BodyParts>(
        {{"Head", BodyParts::Head}, {"Leg", BodyParts::Leg}, {"Hand", BodyParts::Hand}, {"Body", BodyParts::Body}});
    engine::RegisterEnum<MaroderState>(
        {{"left", MaroderState::left}, {"right", MaroderState::right}, {"none", MaroderState::none}});
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LevelManager>("LevelManager");
    registry.Register<LevelLogik>("LevelLogik");
    registry.Register<MultikillCounter>("MultikillCounter");
    registry.Register<SetupedObject>("SetupedObject");
    registry.Register<SetupedCar>("SetupedCar");
    registry.Register<Cars::Car>("Cars::Car");
    registry.Register<SpawnManager>("SpawnManager");
    registry.Register<SocialInit>("SocialInit");
    registry.Register<StartGame>("StartGame");
    registry.Register<Loading>("Loading");
    registry.Register<ParticleHolder>("ParticleHolder");
    registry.Register<Bullet>("Bullet");
    registry.Register<AnimationController>("AnimationController");
    registry.Register<UIInstance>("UIInstance");
    registry.Register<CustomButton>("CustomButton");
    registry.Register<OffTimer>("OffTimer");
    registry.Register<SlowmoToggler>("SlowmoToggler");
    registry.Register<PlayerTruck>("PlayerTruck");
    registry.Register<ThrowObject>("ThrowObject");
    registry.Register<Shooting>("Shooting");
    registry.Register<Zombie>("Zombie");
    registry.Register<CollisionController>("CollisionController");
    registry.Register<RagdollHelper>("RagdollHelper");
    registry.Register<MaroderController>("MaroderController");
    registry.Register<AnimationEvents>("AnimationEvents");
    registry.Register<Bottle>("Bottle");
    registry.Register<SpawnZone>("SpawnZone");
    registry.Register<SwapPositions>("SwapPositions");
    registry.Register<Waypoint>("Waypoint");
    registry.Register<CarController>("CarController");
    registry.Register<Cityzen>("Cityzen");
    registry.Register<SetupedZombie>("SetupedZombie");
    registry.Register<RelativeMotion>("RelativeMotion");
    registry.Register<Tasksvisualizator>("Tasksvisualizator");
    registry.Register<CarCollision>("CarCollision");
    registry.Register<WheelCollision>("WheelCollision");
    registry.Register<BotShooting>("BotShooting");
    registry.Register<AgentMoving>("AgentMoving");
    engine::StateCallbackRegistry::Instance().Register<Position>("Position");
}
