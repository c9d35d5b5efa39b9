// `horde sim`'s command line on any bytes: the input, one argument a line, follows "horde sim".
// Parsed as the executable parses it, and run when it parses, it ends in exit 0, or exit 2 with a
// last line "horde sim: ...", and nothing else. What a run writes stays in the fuzzer's folder, it
// reads the test project unless told another, and it runs a few frames at most: a long run or a
// file written elsewhere is no finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Runtime.h"
#include "app/SimCommand.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr double kLongestFuzzedRun = 0.1;

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"horde", "sim"};
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    return arguments;
}

void KeepToTheFuzzersFiles(horde::SimOptions& options) {
    std::error_code ignored;
    std::filesystem::remove_all(fuzz::Folder() / "data", ignored);
    options.dataDir = (fuzz::Folder() / "data").string();
    if (!options.dump.empty()) options.dump = (fuzz::Folder() / "dump.json").string();
    if (options.assetsDir.empty()) options.assetsDir = HORDE_SOURCE_DIR "/tests/data/assets";
    // Lengths the run would refuse stay as they are, so that their checks are fuzzed too.
    const bool countable = !options.seconds || (*options.seconds > 0 && *options.seconds <= 86400);
    if (countable) options.seconds = std::min(options.seconds.value_or(kLongestFuzzedRun), kLongestFuzzedRun);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    horde::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = Arguments(data, size);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    CLI::App app;
    horde::SimOptions options;
    CLI::App& sim = horde::AddSimCommand(app, options);
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Error&) {
        return 0;  // one line and exit 2 in the executable
    }
    if (!sim) return 0;
    KeepToTheFuzzersFiles(options);
    std::ostringstream errors;
    const int code = horde::RunSim(options, errors);
    const std::string told = errors.str();
    const std::size_t lastLine = told.rfind('\n', told.size() >= 2 ? told.size() - 2 : 0);
    const std::string last = told.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    if (code != 0 && (code != 2 || !last.starts_with("horde sim: ") || !told.ends_with("\n"))) std::abort();
    engine::Log::Clear();
    return 0;
}
