/*
 * Opens an SDL window with an OpenGL context, moves it in and out of full screen, and saves its
 * back buffer as a PNG. Open builds the window in a local owner and hands it to the caller only
 * once each step has succeeded, so a failed launch cleans up after itself. The rectangle for
 * returning to windowed mode is first set by Open, refreshed by SetFullscreen on the way into full
 * screen and applied on the way out. ReachedFullscreen then tells whether such a change has taken
 * effect.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include "engine/render/Gl.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/X11Window.h"

namespace engine {

// Both numbers are read into locals first, so text that is refused leaves the options as they
// were.
Fault ParseWindowSize(const std::string& text, WindowOptions& options) {
    const auto cross = text.find('x');
    int width = 0, height = 0;
    const auto read = [](std::string_view part, int& value) {
        auto [end, code] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters, which from_chars would merely stop at:
        // "540x960px" fails, as does "540x960x2", whose second part is "960x2". An empty part
        // fails through the error code.
        return code == std::errc() && end == part.data() + part.size() && value >= 16 && value <= 16384;
    };
    // The missing "x" must be tested first: npos + 1 wraps to 0, so a plain "720" would otherwise
    // be read as both width and height.
    if (cross == std::string::npos || !read(std::string_view(text).substr(0, cross), width) ||
        !read(std::string_view(text).substr(cross + 1), height))
        return "'" + text + "' is not a window size: expected WIDTHxHEIGHT in pixels, such as 540x960";
    options.width = width;
    options.height = height;
    return {};
}

Fault Window::Open(const WindowOptions& options, std::unique_ptr<Window>& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("no display for a window: ") + SDL_GetError();
    }
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlContextVersion.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlContextVersion.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGlContextVersion.embedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable area may have more pixels than the window has
    // coordinates, hence the two pairs of size getters.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // From here an early return destroys this object, and its destructor releases whatever exists
    // by then, including the video subsystem started above.
    std::unique_ptr<Window> opened(new Window());
    opened->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags);
    if (!opened->window) {
        return std::string("cannot create a window: ") + SDL_GetError();
    }
    // Where the window goes back to from a launch in full screen: the middle of its display.
    opened->windowed = {0, 0, options.width, options.height};
    SDL_Rect screen{};
    // A negative display index, SDL's error value, becomes display 0. For 540x960 on a 1920x1080
    // display whose origin is (1920, 0), the place is (1920 + 690, 60). If the bounds are unknown,
    // the place stays at (0, 0).
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(opened->window), 0), &screen) == 0)
        opened->windowed = {screen.x + (screen.w - options.width) / 2, screen.y + (screen.h - options.height) / 2, options.width,
                            options.height};
    // A launch in full screen without a window manager, like a change to it, is placed here.
    if (options.fullscreen && x11::WithoutWindowManager(opened->window)) opened->FillScreen();
    // Creation also makes the context current, which the swap interval set below depends on.
    opened->context = SDL_GL_CreateContext(opened->window);
    if (!opened->context) {
        return std::string("cannot create an ") + kGlContextVersion.name + " context: " + SDL_GetError();
    }
    // With a target frame rate the loop paces itself; vsync would fight that cap.
    SDL_GL_SetSwapInterval(options.vsync && Application::targetFrameRate <= 0 ? 1 : 0);
    out = std::move(opened);
    return {};
}

// The context goes before the window it was made for. Either may be null after a failed Open, but
// the subsystem is running whenever a Window exists.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return width;
}

int Window::DrawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

int Window::Width() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return width;
}

int Window::Height() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return height;
}

void Window::Swap() { SDL_GL_SwapWindow(window); }

// Without a window manager nobody acts on the request: SDL would take the window to be as large as
// the screen while it kept its size, and the picture would be cropped. The window is given the
// screen here, or its own place and size back (through SDL, whose idea of the size must follow).
bool Window::SetFullscreen(bool fullscreen) {
    const bool wasFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Saved only on a real change: a repeated request for full screen would overwrite the windowed
    // place with the full-screen one.
    if (fullscreen && !wasFullscreen) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        // The server's size, where there is one, wins over SDL's, which may be out of date.
        if (const auto server = x11::ServerSize(window)) windowed.w = server->x, windowed.h = server->y;
    }
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("the window cannot {} full screen: {}", fullscreen ? "go" : "leave", SDL_GetError());
        return false;
    }
    if (fullscreen == wasFullscreen || !x11::WithoutWindowManager(window)) return true;
    if (fullscreen) return FillScreen();
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    return true;
}

bool Window::FillScreen() {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) {
        Log::Warning("the window cannot go full screen: {}", SDL_GetError());
        return false;
    }
    x11::MoveResize(window, screen);
    return true;
}

std::optional<bool> Window::ReachedFullscreen() const {
    const bool flagged = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    const std::optional<SDL_Point> server = x11::ServerSize(window);
    if (!server) return flagged;  // a display server whose figures only SDL has
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Differing sizes mean the change is still under way, in either direction, so this comes
    // before the flag is believed.
    if (server->x != width || server->y != height) return std::nullopt;
    if (!flagged) return false;
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return true;
    // Agreeing sizes are not enough: a flagged window still at 540x960 on a 1920x1080 display has
    // yet to grow, and gives nothing.
    if (width >= screen.w && height >= screen.h) return true;
    return std::nullopt;
}

// OpenGL returns the bottom row first, so the rows are copied in reverse: with a height of 3,
// output row 0 comes from row 2.
std::vector<std::uint8_t> Window::ReadPixels() const {
    const int width = DrawableWidth(), height = DrawableHeight();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows must be packed without padding to fit the buffer. Under an alignment of 8, a width of
    // 541 would pad each row from 2164 bytes to 2168 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - y)), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    return topDown;
}

Fault Window::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> pixels = ReadPixels();
    // Screenshots are opaque, whatever alpha the blending left behind.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    const int width = DrawableWidth(), height = DrawableHeight();
    // The surface borrows the pixel memory rather than copying it, so the vector must outlive it.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!image) return path + ": cannot make an image: " + SDL_GetError();
    // Opened here rather than by SDL, whose message says only that it could not open the file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        // Copied before the surface is freed, since that call may change errno.
        const std::string reason = std::strerror(errno);
        SDL_FreeSurface(image);
        return path + ": cannot write the screenshot: " + reason;
    }
    // SDL_TRUE hands the file to the stream and the final 1 has the stream closed after saving, so
    // there is no fclose here.
    const int result = IMG_SavePNG_RW(image, SDL_RWFromFP(file, SDL_TRUE), 1);
    SDL_FreeSurface(image);
    if (result != 0) return path + ": cannot write the screenshot: " + IMG_GetError();
    return {};
}

}  // namespace engine
