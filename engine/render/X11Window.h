#pragma once

#include <optional>

#include <SDL_rect.h>

struct SDL_Window;

namespace engine::x11 {

// What the X server itself says of an SDL window, where SDL's own figures can be out of date:
// SDL takes a full-screen window to have its display's size the moment it asks for it, though
// only a window manager carries the request out. Every call does nothing (or gives nothing) on
// any other display server.

// True on an X display that no EWMH window manager runs on: nobody will act on a request for
// full screen, so the window must be given its place and size by the game itself.
bool WithoutWindowManager(SDL_Window* window);
// The window's size as the server has it.
std::optional<SDL_Point> ServerSize(SDL_Window* window);
// Places the window at once, as only a display without a window manager does.
void MoveResize(SDL_Window* window, const SDL_Rect& place);

}  // namespace engine::x11
