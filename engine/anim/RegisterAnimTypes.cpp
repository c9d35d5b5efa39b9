/*
 * The three asset kinds share one folder and are told apart by extension, so the clip "Run" is
 * animation/Run.clip.json and the rig "Run" is animation/Run.rig.json.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    HORDE_TYPE(Animator);
    AssetDatabase::RegisterKind<AnimatorController>("animation", ".controller.json", &AnimationAssets::ReadController);
    AssetDatabase::RegisterKind<AnimationClip>("animation", ".clip.json", &AnimationAssets::ReadClip);
    AssetDatabase::RegisterKind<Rig>("animation", ".rig.json", &AnimationAssets::ReadRig);
}

}  // namespace engine
