#pragma once

#include "engine/services/SocialPlatform.h"

namespace engine {

// No network: each call is written to the debug log so runs and dumps show what the game asked for.
class LocalSocialPlatform : public SocialPlatform {
public:
    bool IsInitialized() const override { return initialized; }
    void Init() override;
    void ActivateApp() override;

private:
    bool initialized = false;
};

}  // namespace engine
