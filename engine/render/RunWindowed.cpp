#include "engine/render/RunWindowed.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <SDL.h>
#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// The next free shot-N.png in the folder, so F12 never overwrites an earlier shot.
std::string NextShotPath(const std::string& folder) {
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / fmt::format("shot-{}.png", n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) return candidate.string();
    }
}

// The frame's draw figures go with the shot, so a picture and its cost are judged together.
bool Screenshot(const Window& window, const std::string& path, const RenderStats& stats) {
    if (auto fault = window.SavePng(path)) {
        Log::Error(*fault);
        return false;
    }
    Log::Info("screenshot written to {} ({} draw calls, {} triangles, {} batches)", path, stats.drawCalls, stats.triangles,
              stats.batches);
    return true;
}

class Loop {
public:
    Loop(Engine& running, std::unique_ptr<Window> shown, RunOptions settings, RenderSystem& renderSystem)
        : engine(running), window(std::move(shown)), options(std::move(settings)), render(renderSystem),
          frequency(static_cast<double>(SDL_GetPerformanceFrequency())), last(SDL_GetPerformanceCounter()) {}

    // One frame; the exit code once the run is over.
    std::optional<int> Frame() {
        if (Application::quitRequested) return 0;
        PumpEvents();
        if (closed) return 0;
        if (Application::fullscreen != asked) AskFullscreen(Application::fullscreen);
        FollowSize();
        SettleFullscreen();
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.Frame(options.fixedFrame > 0.0 ? options.fixedFrame : static_cast<double>(now - last) / frequency);
        last = now;
        if (shotRequested) Screenshot(*window, NextShotPath(options.screenshotFolder), render.Stats());
        shotRequested = false;
        if (!options.screenshotPath.empty() && options.screenshotAt >= 0.0 && Time::unscaledTime >= options.screenshotAt)
            return Screenshot(*window, options.screenshotPath, render.Stats()) ? 0 : 1;
        window->Swap();
        return std::nullopt;
    }

    int Run() {
        for (;;) {
            if (auto code = Frame()) return *code;
            Pace(last, frequency);
        }
    }

#ifdef __EMSCRIPTEN__
    // The browser owns the frame loop: each frame returns to it, and the loop lives as long as the
    // page. It never returns here (the call unwinds to the browser), so nothing on the stack may
    // be used by the frames: the loop and what it is given live on the heap.
    static void HandToBrowser(std::unique_ptr<Loop> loop) {
        const auto frame = [](void* running) {
            if (static_cast<Loop*>(running)->Frame()) emscripten_cancel_main_loop();
        };
        emscripten_set_main_loop_arg(frame, loop.release(), 0, true);
    }
#endif

private:
    void PumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (options.onEvent) options.onEvent(event);
            if (event.type == SDL_QUIT) closed = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                render.Resize(window->DrawableWidth(), window->DrawableHeight());
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) shotRequested = true;
        }
    }

    // The game asks for full screen through Application; the window changes only when asked anew.
    // Application then holds the state the window reached, told once the frame follows it, and a
    // request the display does not carry out in time is taken back: the game never keeps, or
    // stores, a state it does not show.
    void SettleFullscreen() {
        if (!awaited) return;
        if (window->ReachedFullscreen() != asked) {
            if (SDL_GetTicks64() < *awaited) return;
            Log::Warning("the window did not {} full screen in time", asked ? "go" : "leave");
            window->SetFullscreen(!asked);
            asked = !asked;
        }
        Settle();
    }

    void AskFullscreen(bool fullscreen) {
        asked = fullscreen;
        awaited = SDL_GetTicks64() + kFullscreenWaitMs;
        if (window->SetFullscreen(fullscreen)) return;
        asked = !fullscreen;  // refused at once: the window is as it was
        Settle();
    }

    void Settle() {
        awaited.reset();
        Application::fullscreen = asked;
        if (options.onFullscreen) options.onFullscreen(asked);
    }

    // Not every display server reports a new size (without a window manager, full screen comes and
    // goes unannounced): the frame follows the drawable itself, and tells the event's listeners.
    void FollowSize() {
        const int width = window->DrawableWidth(), height = window->DrawableHeight();
        if (width == render.Width() && height == render.Height()) return;
        render.Resize(width, height);
        if (!options.onEvent) return;
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.data1 = window->Width();
        resized.window.data2 = window->Height();
        options.onEvent(resized);
    }

    // Sleeps off what is left of the frame when a target frame rate is set.
    static void Pace(Uint64 frameStart, double frequency) {
        if (Application::targetFrameRate <= 0) return;
        const double budget = 1.0 / Application::targetFrameRate;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }

    Engine& engine;
    std::unique_ptr<Window> window;
    const RunOptions options;
    RenderSystem& render;
    const double frequency;
    Uint64 last;
    bool closed = false;
    bool shotRequested = false;
    // Long enough for a window manager under load; a refused request is undone after it.
    static constexpr Uint64 kFullscreenWaitMs = 2000;
    bool asked = options.window.fullscreen;
    // While a request is on its way: the tick by which it must be carried out.
    std::optional<Uint64> awaited = options.window.fullscreen ? std::optional<Uint64>(SDL_GetTicks64() + kFullscreenWaitMs) : std::nullopt;
};

}  // namespace

int RunWindowed(Engine& engine, const RunOptions& options) {
    std::unique_ptr<Window> window;
    if (auto fault = Window::Open(options.window, window)) {
        Log::Error(*fault);
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer;
    if (auto fault = GlRenderer::Create(renderer)) {
        Log::Error("the renderer cannot start: {}", *fault);
        return 1;
    }
    if (!engine.GetSystem<ParticleSimulation>()) engine.AddSystem<ParticleSimulation>();
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (!render) render = &engine.AddSystem<RenderSystem>();
    render->Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
    Application::fullscreen = options.window.fullscreen;
    auto loop = std::make_unique<Loop>(engine, std::move(window), options, *render);
#ifdef __EMSCRIPTEN__
    Loop::HandToBrowser(std::move(loop));
    return 0;
#else
    const int code = loop->Run();
    // The renderer's GL objects go while their context, the window's, still exists.
    render->Detach();
    return code;
#endif
}

}  // namespace engine
