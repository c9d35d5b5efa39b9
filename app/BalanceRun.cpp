/*
 * Plays one level in a child process of the game and reads the result from what it prints. Play
 * builds a shell command from the run's inputs, adds a prepared store when the run has earned
 * upgrades, and passes each output line to ReadLevelLine, which fills in the results. Whatever
 * goes wrong ends up in the failure field.
 */
#include "app/BalanceRun.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sys/wait.h>

#include <fmt/format.h>

#include "app/TemporaryFolder.h"

namespace horde {
namespace {

// Quoted for the shell: nothing in it is read as the shell's own.
std::string Quoted(const std::string& text) {
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

bool BalanceRun::ReadLevelLine(const std::string& line) {
    // As AutoplayReport::Line writes it.
    static const std::regex kLevelLine(R"(^level\s+(\d+)\s+scene\s+(\d+)\s+\S+\s+(won|lost)\s+([0-9.]+) s.*  money (\d+))");
    std::smatch match;
    // A line of another form leaves the fields untouched, so Play can offer every line it reads.
    if (!std::regex_search(line, match, kLevelLine)) return false;
    scene = std::stoi(match[2]);
    won = match[3] == "won";
    seconds = std::stod(match[4]);
    money = std::stoi(match[5]);
    return true;
}

void BalanceRun::Play(const std::filesystem::path& executable, const std::string& assetsDir) {
    std::string command = fmt::format("{} play --headless --autoplay --skill {} --level {} --levels 1 --seed {}",
                                      Quoted(executable.string()), Quoted(skill), level, seed);
    if (!assetsDir.empty()) command += " --assets " + Quoted(assetsDir);
    // Lives until Play returns, after the child has ended, so the folder's object outlasts the
    // game that uses it.
    std::optional<TemporaryFolder> data;
    if (earned) {
        data.emplace("horde-balance");
        if (data->fault) {
            failure = *data->fault;
            return;
        }
        // The unnamed stream closes at the end of this statement, so the store is fully written
        // before the game starts.
        std::ofstream(data->path / "store.json") << StoreWithUpgrades().dump();
        command += " --data-dir " + Quoted(data->path.string());
    }
    // Error messages join the same pipe, so the last line read can explain a failure.
    command += " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    if (!output) {
        failure = "cannot start the game";
        return;
    }
    bool read = false;
    std::string last;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, output)) {
        last = buffer;
        if (!last.empty() && last.back() == '\n') last.pop_back();
        // The call stands first so that it runs for each line; after read, it would be skipped
        // once a line had matched.
        read = ReadLevelLine(last) || read;
    }
    const int status = ::pclose(output);
    // A good exit code is not enough: without a level line there is no result to count.
    if (status != 0 || !read)
        failure = fmt::format("the game {} ({})", WIFEXITED(status) ? fmt::format("ended with {}", WEXITSTATUS(status)) : "died",
                              last.empty() ? "no output" : last);
}

engine::Json BalanceRun::StoreWithUpgrades() const {
    engine::Json store = {{"Money", coins}};
    // Relies on tiers having the same order as Upgrades::kAll. Upgrades not bought are left out of
    // the store.
    for (std::size_t i = 0; i < Upgrades::kAll.size(); ++i)
        if (tiers[i] > 0) store[Upgrades::StoreKey(Upgrades::kAll[i])] = tiers[i];
    return store;
}

}  // namespace horde
