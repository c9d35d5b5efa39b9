#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

enum class HapticType { Selection, Light, Medium, Heavy, Warning };

const char* HapticTypeName(HapticType type);

struct HapticRequest {
    HapticType type;
    bool vibrationFallback;  // buzz plainly where the device has no patterns
    double realTime;         // Time::realtimeSinceStartup when asked
    bool performed;          // whether any device played it
};

// Haptic feedback. Every request is kept, played or not, so tests and dumps can see it.
class Haptics : public Service<Haptics> {
public:
    virtual ~Haptics() = default;

    void Play(HapticType type, bool vibrationFallback = false);
    const std::vector<HapticRequest>& Requests() const { return requests; }

    // The local backend: rumble on a connected game controller.
    static std::unique_ptr<Haptics> CreateDefault();

protected:
    // True when a device played it.
    virtual bool Perform(HapticType type, bool vibrationFallback) = 0;

private:
    std::vector<HapticRequest> requests;
};

}  // namespace engine
