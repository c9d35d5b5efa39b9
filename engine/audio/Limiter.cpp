#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float ceilingLevel, float lookaheadSeconds, float releaseSeconds)
    : ceiling(ceilingLevel),
      release(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {
    const auto length = static_cast<std::size_t>(std::max(1.0f, std::round(lookaheadSeconds * static_cast<float>(sampleRate))));
    delayed.assign(length, 0.0f);
    needed.assign(length, 1.0f);
    smoothed.assign(length, 1.0f);
    smoothedSum = static_cast<double>(length);
}

// The gain a sample leaves with is the mean of the released gains of the look-ahead that follows
// it, and each of those is at most the least any sample of its own look-ahead allows, this one among
// them: so the mean never lets this sample past the ceiling.
void Limiter::Process(std::span<float> samples) {
    const std::size_t length = delayed.size();
    for (float& sample : samples) {
        const float level = std::abs(sample);
        needed[at] = level > ceiling ? ceiling / level : 1.0f;
        const float allowed = *std::min_element(needed.begin(), needed.end());
        gain = std::min(allowed, gain + (1.0f - gain) * release);
        smoothedSum += static_cast<double>(gain) - smoothed[at];
        smoothed[at] = gain;
        delayed[at] = sample;
        at = (at + 1) % length;
        const float oldest = delayed[at];
        sample = oldest * static_cast<float>(std::min(smoothedSum / static_cast<double>(length), 1.0));
    }
}

}  // namespace engine
