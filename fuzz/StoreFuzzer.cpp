// The key-value store's file reader on any bytes, in any kind of file (fuzz/FuzzFolder.h): the
// store starts with the file's entries (those it can hold), or empty with the file moved aside or
// refused, and what it holds can always be written out again.
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    const std::filesystem::path folder = fuzz::Folder() / "data";
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    fuzz::WriteInputAsAnyFile("data/store.json", data, size, engine::FileKeyValueStore::kMaxFileBytes);
    engine::FileKeyValueStore store(folder / engine::FileKeyValueStore::fileName);
    (void)store.ToJson().dump();
    engine::Log::Clear();
    return 0;
}
