/*
 * Runs routines and delayed method calls from heaps and lists of what is waiting. Start runs a
 * routine to its first wait; the wait files the suspended handle together with the routine on top
 * of runningStack, and the resume points later move due entries out and pass them to Resume.
 * Entries carry the frame or fixed step they were filed in, so none comes due within that same
 * one. Stopping a routine leaves its entries queued; they are dropped when their turn comes.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Timers within this of their wake time are due: frame times are sums of doubles.
constexpr double kTimeSlack = 1e-9;

}  // namespace

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->owner = &owner;
    // Listed before the first resume, because a routine that ends without waiting is taken off
    // this list by Finish inside that call.
    owner.routines.push_back(state);
    Resume(state, state->routine.Handle());
    return state;
}

void RoutineScheduler::Stop(RoutineState& state) {
    // Queued entries may still hold handles into the frame destroyed below. This flag is what
    // keeps them from being resumed, so it has to be set on every stop.
    state.stopped = true;
    state.owner = nullptr;
    // A routine that stops itself is destroyed once it has suspended, not while it runs.
    if (!state.running) state.routine = Routine();
}

// The top of the stack is the innermost started routine, the one whose wait is being filed.
// Without one there is no state to file the wait under, so the program aborts.
const std::shared_ptr<RoutineState>& RoutineScheduler::Running() const {
    if (runningStack.empty()) {
        std::fprintf(stderr, "engine: a wait was awaited outside a started routine\n");
        std::abort();
    }
    return runningStack.back();
}

// The handle may belong to a routine awaited inside the started one, while Running() gives the
// outermost. The first says where to continue, the second whose life it depends on.
void RoutineScheduler::WaitGameSeconds(double seconds, std::coroutine_handle<> handle) {
    gameTimers.push({Time::time + seconds, nextOrder++, Time::frameCount, Running(), handle});
}

void RoutineScheduler::WaitRealSeconds(double seconds, std::coroutine_handle<> handle) {
    realTimers.push({Time::realtimeSinceStartup + seconds, nextOrder++, Time::frameCount, Running(), handle});
}

void RoutineScheduler::WaitFrame(std::coroutine_handle<> handle) {
    frameWaiters.push_back({Time::frameCount, Running(), handle});
}

void RoutineScheduler::WaitFixedStep(std::coroutine_handle<> handle) {
    fixedStepWaiters.push_back({Time::fixedStepCount, Running(), handle});
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> handle) {
    if (!state || state->stopped) return;
    state->running = true;
    // A stack, since a running routine can start another, whose waits must be filed under the new
    // one until it suspends.
    runningStack.push_back(state);
    handle.resume();
    runningStack.pop_back();
    state->running = false;
    // The frame is suspended by now, so a stop made during the run can destroy it. Done asks the
    // outermost routine, which may have ended even when an inner handle was resumed, as an inner
    // one that ends resumes its caller.
    if (state->stopped) {
        state->routine = Routine();
    } else if (state->routine.Done()) {
        Finish(*state);
    }
}

// The caller's shared pointer keeps the state alive while the owner's list lets go of it.
void RoutineScheduler::Finish(RoutineState& state) {
    if (Behaviour* owner = state.owner) {
        state.owner = nullptr;
        std::erase_if(owner->routines, [&](const auto& owned) { return owned.get() == &state; });
    }
}

// Moves due timers into a batch in order of wake time, then of filing. A zero-second wait set in
// frame 7 is already due by the clock but stays until frame 8.
void RoutineScheduler::TakeDue(MinHeap<Timer>& heap, double now, std::vector<Waiter>& due) {
    std::vector<Timer> tooEarly;  // due by the clock, but set during this very frame
    while (!heap.empty() && heap.top().wake <= now + kTimeSlack) {
        Timer timer = heap.top();
        heap.pop();
        if (timer.state->stopped) continue;
        if (timer.frame >= Time::frameCount) tooEarly.push_back(std::move(timer));
        else due.push_back({timer.frame, std::move(timer.state), timer.handle});
    }
    // Put back only after the loop, which would otherwise pop the same timers again without end.
    // They keep their order numbers, so ties still resolve as filed.
    for (Timer& timer : tooEarly) heap.push(std::move(timer));
}

void RoutineScheduler::ResumeAfterFixedStep() {
    std::vector<Waiter> due;
    std::erase_if(fixedStepWaiters, [&](Waiter& waiter) {
        if (waiter.stamp >= Time::fixedStepCount) return false;
        due.push_back(std::move(waiter));
        return true;
    });
    // Resumed after the list is settled, because a routine that waits again appends to that same
    // list. One stopped by an earlier routine of the batch is skipped in Resume.
    for (const Waiter& waiter : due) Resume(waiter.state, waiter.handle);
}

// Gathers one batch before resuming any of it: frame waiters first, then game timers, then
// real-time timers.
void RoutineScheduler::ResumeDue() {
    std::vector<Waiter> due;
    std::erase_if(frameWaiters, [&](Waiter& waiter) {
        if (waiter.stamp >= Time::frameCount) return false;
        due.push_back(std::move(waiter));
        return true;
    });
    TakeDue(gameTimers, Time::time, due);
    TakeDue(realTimers, Time::realtimeSinceStartup, due);
    for (const Waiter& waiter : due) Resume(waiter.state, waiter.handle);
}

void RoutineScheduler::Invoke(Behaviour& target, std::string method, double seconds) {
    delayedCalls.push({Time::time + seconds, nextOrder++, Time::frameCount, Ref<Behaviour>(target), std::move(method)});
}

// A priority queue cannot drop entries from its middle, so the heap is rebuilt without the
// target's calls. Calls whose target is gone stay, and fall away when due.
void RoutineScheduler::CancelInvokes(const Behaviour& target) {
    MinHeap<DelayedCall> kept;
    for (; !delayedCalls.empty(); delayedCalls.pop())
        if (delayedCalls.top().target.Get() != &target) kept.push(delayedCalls.top());
    delayedCalls = std::move(kept);
}

// Drains a copy of the whole heap, so the cost grows with all pending calls, not just the
// target's.
bool RoutineScheduler::IsInvoking(const Behaviour& target) const {
    MinHeap<DelayedCall> copy = delayedCalls;
    for (; !copy.empty(); copy.pop())
        if (copy.top().target.Get() == &target) return true;
    return false;
}

// Due calls leave the heap before any of them runs, so a method can call Invoke again without
// disturbing this loop.
void RoutineScheduler::RunDueInvokes() {
    std::vector<DelayedCall> due, tooEarly;
    while (!delayedCalls.empty() && delayedCalls.top().wake <= Time::time + kTimeSlack) {
        DelayedCall call = delayedCalls.top();
        delayedCalls.pop();
        (call.frame >= Time::frameCount ? tooEarly : due).push_back(std::move(call));
    }
    for (DelayedCall& call : tooEarly) delayedCalls.push(std::move(call));
    for (const DelayedCall& call : due) {
        Behaviour* target = call.target.Get();
        if (!target) continue;
        if (!TypeRegistry::Instance().CallByName(*target, call.method))
            Log::Warning("Invoke: {} has no method '{}'", TypeRegistry::Instance().NameOf(*target), call.method);
    }
}

// Includes stopped routines whose entries have not come up yet, and leaves out delayed calls.
std::size_t RoutineScheduler::WaitingCount() const {
    return gameTimers.size() + realTimers.size() + frameWaiters.size() + fixedStepWaiters.size();
}

// The waits hand their routine to the current engine's scheduler.
void WaitSeconds::await_suspend(std::coroutine_handle<> handle) const {
    Engine::Current().Routines().WaitGameSeconds(seconds, handle);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<> handle) const {
    Engine::Current().Routines().WaitRealSeconds(seconds, handle);
}
void WaitFrame::await_suspend(std::coroutine_handle<> handle) const {
    Engine::Current().Routines().WaitFrame(handle);
}
void WaitFixedStep::await_suspend(std::coroutine_handle<> handle) const {
    Engine::Current().Routines().WaitFixedStep(handle);
}

}  // namespace engine
