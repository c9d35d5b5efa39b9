// The `horde sim` script reader on any bytes, in any kind of file (fuzz/FuzzFolder.h): a fault
// line or a script, nothing else; never a wait on a pipe or a read past the longest file read.
#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/sim/Scenario.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scenario scenario;
    const auto file = fuzz::WriteInputAsAnyFile("script.json", data, size, engine::AssetDatabase::kMaxJsonFileBytes);
    (void)engine::Scenario::Read(file, scenario);
    engine::Log::Clear();
    return 0;
}
