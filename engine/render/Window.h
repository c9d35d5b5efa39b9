#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Fault.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540;  // portrait, like the phones the game is for
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;  // only where no target frame rate is set: a cap of our own replaces it
    std::string title = "Horde Highway";
    bool hidden = false;  // for tests that read pixels back and show nothing
};

// Reads "WxH" (as in --size 720x1280) into the options.
Fault ParseWindowSize(const std::string& text, WindowOptions& options);

// An SDL window with a current OpenGL 3.3 core context.
class Window {
public:
    // A fault, and no window, where no display or no GL 3.3 can be had.
    static Fault Open(const WindowOptions& options, std::unique_ptr<Window>& out);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int DrawableWidth() const;
    int DrawableHeight() const;
    // In window coordinates, which the pointer's positions count in.
    int Width() const;
    int Height() const;
    void Swap();
    // Asks to fill the screen (at the desktop's resolution) or to go back to a window of the size
    // and place it had; false, with a warning, where the display refuses at once. A window manager
    // carries the request out in its own time; without one the window is placed here.
    bool SetFullscreen(bool fullscreen);
    // What the window has become since the last request, by the display server's own figures:
    // full screen once it covers its display, a window once it has left full screen; nothing
    // while the change is still on its way (SDL's size and the server's disagree).
    std::optional<bool> ReachedFullscreen() const;

    // The back buffer as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    Fault SavePng(const std::string& path) const;

private:
    Window() = default;
    // Covers the display, for a display server with nobody else to do it.
    bool FillScreen();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    SDL_Rect windowed{};  // the place and size to go back to from full screen
};

}  // namespace engine
