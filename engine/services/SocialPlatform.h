#pragma once

#include <memory>

#include "engine/services/Service.h"

namespace engine {

// The social-platform SDK the game starts at launch.
class SocialPlatform : public Service<SocialPlatform> {
public:
    virtual ~SocialPlatform() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    virtual void ActivateApp() = 0;

    static std::unique_ptr<SocialPlatform> CreateDefault();
};

}  // namespace engine
