/*
 * Reads this process's memory figures from Linux's /proc files and resets the peak there.
 */
#include "app/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace horde {

std::optional<ProcessMemory> ProcessMemory::Read() {
    std::ifstream status("/proc/self/status");
    if (!status) return std::nullopt;
    ProcessMemory memory;
    bool resident = false, peak = false;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        // The line "VmRSS: 5120 kB" gives the key "VmRSS:" and the number 5120; the unit stays
        // unread. Both figures must be found and parsed, or Read returns nothing.
        if (key == "VmRSS:") resident = static_cast<bool>(fields >> memory.residentKb);
        if (key == "VmHWM:") peak = static_cast<bool>(fields >> memory.peakKb);
    }
    if (!resident || !peak) return std::nullopt;
    return memory;
}

void ProcessMemory::ResetPeak() {
    // "5" resets the peak resident size (Linux 4.0 on); elsewhere the write fails quietly.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace horde
