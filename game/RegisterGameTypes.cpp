/*
 * Fills the engine's registries with the game's own types in one straight pass, without branches
 * or a result to check. Enums go in as tables that pair a text name with an enumerator, components
 * go in by bare type name through HORDE_TYPE, and one state callback has a macro of its own. A new
 * component needs both its header among the includes and an entry in the function body; the
 * include alone registers nothing.
 */
#include "game/RegisterGameTypes.h"

#include "engine/anim/StateCallbackRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemies/AgentMoving.h"
#include "game/enemies/AnimationController.h"
#include "game/enemies/AnimationEvents.h"
#include "game/enemies/BossController.h"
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
#include "game/flow/BalanceLabel.h"
#include "game/flow/BossHealthRamp.h"
#include "game/flow/FirstRunHint.h"
#include "game/flow/GameMusic.h"
#include "game/flow/HitBudgetRamp.h"
#include "game/flow/LevelCell.h"
#include "game/flow/LevelGate.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelNumber.h"
#include "game/flow/LevelStrip.h"
#include "game/flow/Loading.h"
#include "game/flow/MultikillCounter.h"
#include "game/flow/OffTimer.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/ShopCard.h"
#include "game/flow/ShopOpener.h"
#include "game/flow/ShopScreen.h"
#include "game/flow/SlowmoToggler.h"
#include "game/flow/SocialInit.h"
#include "game/flow/StartGame.h"
#include "game/flow/StartScreen.h"
#include "game/flow/Tasksvisualizator.h"
#include "game/flow/StarRating.h"
#include "game/flow/TypeOfButton.h"
#include "game/flow/UIInstance.h"
#include "game/flow/UpgradeLoadout.h"
#include "game/flow/Upgrades.h"
#include "game/flow/WinRoutime.h"
#include "game/flow/WinStars.h"
#include "game/player/CameraBroke.h"
#include "game/player/CameraMoving.h"
#include "game/player/Crosshair.h"
#include "game/player/HitMarks.h"
#include "game/player/LowHealthWarning.h"
#include "game/player/PlayerTruck.h"
#include "game/player/ScopeBulletCount.h"
#include "game/player/ScopeGuide.h"
#include "game/player/ScreenScroll.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"
#include "game/player/StartingMovingPlayer.h"
#include "game/player/ThrowObject.h"
#include "game/player/TruckHealthBar.h"
#include "game/world/Barrel.h"
#include "game/world/BounceType.h"
#include "game/world/CarCollision.h"
#include "game/world/CarController.h"
#include "game/world/Cityzen.h"
#include "game/world/DoorCollision.h"
#include "game/world/EndPoint.h"
#include "game/world/Explousion.h"
#include "game/world/HeliDown.h"
#include "game/world/MovableRoad.h"
#include "game/world/Moving.h"
#include "game/world/Obstacle.h"
#include "game/world/ParticleHolder.h"
#include "game/world/RelativeMotion.h"
#include "game/world/RoadGenerator.h"
#include "game/world/RunnerSpawner.h"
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
    // The enum is named as a template argument because the compiler can't deduce it from a nested
    // braced list. The same holds for the other RegisterEnum calls.
    engine::RegisterEnum<TypeOfButton>(
        {{"Restart", TypeOfButton::Restart}, {"Next", TypeOfButton::Next}, {"Start", TypeOfButton::Start}});
    // The text is a literal of its own, so renaming an enumerator forces an edit on the right of
    // its pair but leaves the registered name on the left as it was.
    engine::RegisterEnum<Upgrade>({{"FireRate", Upgrade::FireRate}, {"Magazine", Upgrade::Magazine},
                                   {"ReloadTime", Upgrade::ReloadTime}, {"Armour", Upgrade::Armour},
                                   {"SlowMotion", Upgrade::SlowMotion}});
    engine::RegisterEnum<StarRule>({{"Street", StarRule::Street}, {"Sniper", StarRule::Sniper}, {"Boss", StarRule::Boss}});
    // Each pair names its enumerator directly, not by position: "FromDirt" gives
    // ZombieType::FromDirt whatever its number, so reordering the enum or this table keeps the
    // pairs right. An enumerator added to the enum gets no name until a pair is added here.
    engine::RegisterEnum<ZombieType>({{"Normal", ZombieType::Normal},
                                      {"FromDirt", ZombieType::FromDirt},
                                      {"Pudge", ZombieType::Pudge},
                                      {"Acid", ZombieType::Acid},
                                      {"OnRod", ZombieType::OnRod},
                                      {"Driver", ZombieType::Driver}});
    // The text repeats the enumerator's spelling letter for letter, "Atacking" included;
    // correcting one side alone would make the two differ.
    engine::RegisterEnum<ZombieDoState>(
        {{"Running", ZombieDoState::Running}, {"Atacking", ZombieDoState::Atacking}, {"Throwing", ZombieDoState::Throwing}});
    engine::RegisterEnum<BodyParts>(
        {{"Head", BodyParts::Head}, {"Leg", BodyParts::Leg}, {"Hand", BodyParts::Hand}, {"Body", BodyParts::Body}});
    // These names begin in lower case, unlike those of the other enums here, because they follow
    // their enumerators exactly.
    engine::RegisterEnum<MaroderState>(
        {{"left", MaroderState::left}, {"right", MaroderState::right}, {"none", MaroderState::none}});
    // The static level counters of this class go back to 1 in GameStatics::ResetLaunch, not in
    // ResetLevel, so activating a scene leaves them as they are.
    HORDE_TYPE(LevelManager);
    HORDE_TYPE(LevelLogik);
    HORDE_TYPE(MultikillCounter);
    HORDE_TYPE(SetupedObject);
    HORDE_TYPE(SetupedCar);
    // The only entry written with a qualifier: Car is declared inside Cars, so the bare name would
    // not be found from this function.
    HORDE_TYPE(Cars::Car);
    // GameStatics::ResetLevel zeroes the static spawn and kill counters of this class and empties
    // its car list. A new static that must start afresh with each scene needs a line there as
    // well.
    HORDE_TYPE(SpawnManager);
    HORDE_TYPE(SocialInit);
    HORDE_TYPE(StartGame);
    HORDE_TYPE(Loading);
    HORDE_TYPE(ParticleHolder);
    HORDE_TYPE(Bullet);
    HORDE_TYPE(AnimationController);
    HORDE_TYPE(UIInstance);
    // AutoplayBot::ButtonToPress looks for this component beside an interactable engine button; a
    // button without it is never pressed by the bot.
    HORDE_TYPE(CustomButton);
    HORDE_TYPE(GameMusic);
    HORDE_TYPE(OffTimer);
    HORDE_TYPE(SlowmoToggler);
    HORDE_TYPE(GameSettings);
    HORDE_TYPE(PauseMenu);
    HORDE_TYPE(SettingsMenu);
    HORDE_TYPE(StartScreen);
    HORDE_TYPE(FirstRunHint);
    HORDE_TYPE(LevelGate);
    HORDE_TYPE(HitBudgetRamp);
    HORDE_TYPE(BossHealthRamp);
    HORDE_TYPE(UpgradeLoadout);
    HORDE_TYPE(BalanceLabel);
    HORDE_TYPE(ShopCard);
    HORDE_TYPE(ShopScreen);
    HORDE_TYPE(ShopOpener);
    HORDE_TYPE(LevelNumber);
    HORDE_TYPE(WinStars);
    HORDE_TYPE(LevelCell);
    HORDE_TYPE(LevelStrip);
    HORDE_TYPE(PlayerTruck);
    HORDE_TYPE(ThrowObject);
    HORDE_TYPE(TruckHealthBar);
    HORDE_TYPE(HitMarks);
    HORDE_TYPE(LowHealthWarning);
    // AutoplayBot::Act looks for this component first and plays the gunner only if its crosshair
    // and camera are both set; otherwise it tries SniperCameraMove.
    HORDE_TYPE(Shooting);
    HORDE_TYPE(Zombie);
    HORDE_TYPE(CollisionController);
    HORDE_TYPE(RagdollHelper);
    HORDE_TYPE(MaroderController);
    HORDE_TYPE(AnimationEvents);
    HORDE_TYPE(Bottle);
    HORDE_TYPE(SpawnZone);
    HORDE_TYPE(SwapPositions);
    HORDE_TYPE(Waypoint);
    HORDE_TYPE(CarController);
    HORDE_TYPE(Cityzen);
    HORDE_TYPE(SetupedZombie);
    HORDE_TYPE(RelativeMotion);
    HORDE_TYPE(Tasksvisualizator);
    HORDE_TYPE(CarCollision);
    HORDE_TYPE(WheelCollision);
    HORDE_TYPE(BotShooting);
    HORDE_TYPE(AgentMoving);
    HORDE_TYPE(SniperCameraMove);
    HORDE_TYPE(ScopeBulletCount);
    HORDE_TYPE(ScopeGuide);
    HORDE_TYPE(HeliDown);
    // Position is entered as a state callback and not as a component, hence the different macro.
    HORDE_STATE_CALLBACK(Position);
    // This enum is registered after many of the components, so the list as a whole does not keep
    // to enums first.
    engine::RegisterEnum<BounceType>({{"Large", BounceType::Large}, {"Medium", BounceType::Medium}, {"Small", BounceType::Small}});
    HORDE_TYPE(CameraMoving);
    HORDE_TYPE(CameraBroke);
    HORDE_TYPE(StartingMovingPlayer);
    HORDE_TYPE(WinRoutime);
    HORDE_TYPE(Explousion);
    HORDE_TYPE(Barrel);
    HORDE_TYPE(DoorCollision);
    HORDE_TYPE(Obstacle);
    HORDE_TYPE(EndPoint);
    HORDE_TYPE(MovableRoad);
    HORDE_TYPE(Moving);
    HORDE_TYPE(RoadGenerator);
    HORDE_TYPE(RunnerSpawner);
    HORDE_TYPE(BossController);
    HORDE_TYPE(Crosshair);
    HORDE_TYPE(ScreenScroll);
}
