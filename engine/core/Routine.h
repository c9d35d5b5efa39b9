#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A C++20 coroutine run by the engine: `engine::Routine Foo() { co_await WaitSeconds(1); }`.
// Another routine can be awaited: it runs inside the caller until it ends.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                // A routine that ended after a wait hands control back to the one awaiting it.
                // That one may destroy this frame, so nothing here is touched after the call.
                void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    if (std::coroutine_handle<> next = self.promise().continuation) next.resume();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exceptions cross the game logic
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle || handle.done(); }
    std::coroutine_handle<promise_type> Handle() const { return handle; }

    // Awaiting a routine runs it inside the awaiting one. The hand-off is plain calls rather than a
    // transfer between coroutines, which would need tail calls that not every browser has: the
    // awaited routine runs to its first wait here, and only one that waited resumes its caller
    // when it ends, so the stack never grows with the number of routines awaited in turn.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle.resume();
        if (handle.done()) return false;  // ended without waiting: the awaiting routine goes straight on
        handle.promise().continuation = awaiting;
        return true;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }

    std::coroutine_handle<promise_type> handle;
};

// The waits. Each suspends the running routine until its resume point (docs/DESIGN.md, "Routines
// and waits").
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
