#pragma once

#include <span>
#include <vector>

namespace engine {

// A look-ahead peak limiter on the summed output: no sample leaves it beyond the ceiling, however
// many loud sounds meet. It sees each peak a short look-ahead early and lowers the gain smoothly over
// that time, so a peak is never cut flat; then the gain recovers over the release. The output runs
// the look-ahead late.
class Limiter {
public:
    static constexpr float defaultCeiling = 0.891f;  // -1 dBFS

    explicit Limiter(int sampleRate, float ceiling = defaultCeiling, float lookaheadSeconds = 0.0015f,
                     float releaseSeconds = 0.15f);

    // In place.
    void Process(std::span<float> samples);
    float Ceiling() const { return ceiling; }

private:
    float ceiling;
    float release;                // share of the way back to full gain per sample
    std::vector<float> delayed;   // the input, as far back as the look-ahead
    std::vector<float> needed;    // the gain each of those samples allows
    std::vector<float> smoothed;  // the released gain of each, averaged over the look-ahead
    std::size_t at = 0;           // where the next sample goes in the three rings
    double smoothedSum;
    float gain = 1.0f;
};

}  // namespace engine
