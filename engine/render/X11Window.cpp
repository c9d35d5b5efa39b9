// Kept out of the unity build: the X headers define Window, None, Bool and Status as macros and
// types, which would clash with the engine's names in a shared file.
#include "engine/render/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>  // brings Xlib's headers where SDL was built for X11
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xatom.h>
#endif

namespace engine::x11 {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)

namespace {

struct Handles {
    Display* display;
    ::Window window;
};

std::optional<Handles> Find(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return Handles{info.info.x11.display, info.info.x11.window};
}

}  // namespace

// An EWMH window manager names a window of its own in the root window's _NET_SUPPORTING_WM_CHECK.
bool WithoutWindowManager(SDL_Window* window) {
    const auto x = Find(window);
    if (!x) return false;
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    const bool named = XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &value) == Success &&
                       type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return !named;
}

std::optional<SDL_Point> ServerSize(SDL_Window* window) {
    const auto x = Find(window);
    XWindowAttributes attributes;
    if (!x || !XGetWindowAttributes(x->display, x->window, &attributes)) return std::nullopt;
    return SDL_Point{attributes.width, attributes.height};
}

void MoveResize(SDL_Window* window, const SDL_Rect& place) {
    const auto x = Find(window);
    if (!x) return;
    XMoveResizeWindow(x->display, x->window, place.x, place.y, static_cast<unsigned>(place.w), static_cast<unsigned>(place.h));
    XRaiseWindow(x->display, x->window);
    XFlush(x->display);
}

#else

bool WithoutWindowManager(SDL_Window*) { return false; }
std::optional<SDL_Point> ServerSize(SDL_Window*) { return std::nullopt; }
void MoveResize(SDL_Window*, const SDL_Rect&) {}

#endif

}  // namespace engine::x11
