#include "app/DisplayServer.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

namespace horde {
#ifndef __EMSCRIPTEN__
namespace {

// A Wayland display named by a relative name is a socket in XDG_RUNTIME_DIR; without that folder
// the Wayland library would print its own line besides ours, so it is not asked.
bool Reachable(std::string_view variable, const char* value) {
    if (variable != "WAYLAND_DISPLAY" || value[0] == '/') return true;
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    return runtimeFolder && runtimeFolder[0] == '/';
}

}  // namespace
#endif

engine::Fault ReachDisplayServer() {
#ifdef __EMSCRIPTEN__
    return {};  // the page's canvas
#else
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return {};
    struct Server {
        const char* variable;
        const char* driver;
    };
    constexpr Server kServers[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
    // Only the servers named: a driver tried without one prints its own complaint.
    std::string drivers, named;
    for (const Server& server : kServers)
        if (const char* value = std::getenv(server.variable); value && *value) {
            if (Reachable(server.variable, value))
                drivers += fmt::format("{}{}", drivers.empty() ? "" : ",", server.driver);
            named += fmt::format("{}{}={}", named.empty() ? "" : " and ", server.variable, value);
        }
    if (!drivers.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return {};
        }
    }
    return fmt::format("{} no display server that answers; start one, run under xvfb-run -a, or let horde demo run the "
                       "game headless",
                       named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY names" : named + " names");
#endif
}

}  // namespace horde
