// The `horde sim` script reader on any bytes: a fault line or a script, nothing else.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/sim/Scenario.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scenario scenario;
    (void)engine::Scenario::Read(fuzz::WriteInput("script.json", data, size), scenario);
    engine::Log::Clear();
    return 0;
}
