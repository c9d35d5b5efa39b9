#pragma once

#include <optional>

namespace horde {

// The process's memory as the kernel counts it, for soak runs: resident now and at its peak, in
// kibibytes. Nothing where the system does not tell (outside Linux).
struct ProcessMemory {
    long residentKb = 0;
    long peakKb = 0;

    static std::optional<ProcessMemory> Read();
    // Starts the peak afresh from what is resident now, so that each level shows its own.
    static void ResetPeak();
};

}  // namespace horde
