#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {
std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

std::optional<std::filesystem::path> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}
}  // namespace

std::filesystem::path DataDirectory::Get() { return Chosen() ? *Chosen() : FromEnvironment(); }

void DataDirectory::Override(std::filesystem::path directory) { Chosen() = std::move(directory); }

void DataDirectory::ClearOverride() { Chosen().reset(); }

std::filesystem::path DataDirectory::FromEnvironment() {
    if (auto xdg = NonEmptyVariable("XDG_DATA_HOME")) return *xdg / "horde";
    // Without a home either, the working directory is the only place left that we can write to.
    auto home = NonEmptyVariable("HOME");
    return home ? *home / ".local" / "share" / "horde" : std::filesystem::path(".horde");
}

}  // namespace engine
