/*
 * Implements the social platform with log lines and one flag that tells whether Init has run.
 */
#include "engine/services/LocalSocialPlatform.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SocialPlatform> SocialPlatform::CreateDefault() { return std::make_unique<LocalSocialPlatform>(); }

void LocalSocialPlatform::Init() {
    // Logged before the flag is set, so the first Init differs from a repeat.
    Log::Info(initialized ? "social platform: Init (already initialised)" : "social platform: Init");
    initialized = true;
}

void LocalSocialPlatform::ActivateApp() {
    Log::Info(initialized ? "social platform: ActivateApp" : "social platform: ActivateApp before Init");
}

}  // namespace engine
