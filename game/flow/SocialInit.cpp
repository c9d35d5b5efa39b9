/*
 * Initialises the social platform, or activates it if that is already done.
 */
#include "game/flow/SocialInit.h"

#include "engine/services/SocialPlatform.h"

void SocialInit::Awake() {
    auto& platform = engine::SocialPlatform::Current();
    if (platform.IsInitialized()) platform.ActivateApp();
    else platform.Init();
}
