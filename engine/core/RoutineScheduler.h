#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// One started routine: its outermost frame, who owns it, and where it is suspended.
struct RoutineState {
    Routine routine;
    Behaviour* owner = nullptr;  // cleared when the owner stops it
    bool running = false;
    bool stopped = false;
};

// Resumes waiting routines at their resume points. Waiting costs nothing per frame: timers sit in
// heaps ordered by wake time, so a frame only touches the routines it resumes.
class RoutineScheduler {
public:
    std::shared_ptr<RoutineState> Start(Behaviour& owner, Routine routine);
    static void Stop(RoutineState& state);

    // Called by the waits from inside a running routine.
    void WaitGameSeconds(double seconds, std::coroutine_handle<> handle);
    void WaitRealSeconds(double seconds, std::coroutine_handle<> handle);
    void WaitFrame(std::coroutine_handle<> handle);
    void WaitFixedStep(std::coroutine_handle<> handle);

    void Invoke(Behaviour& target, std::string method, double seconds);
    void CancelInvokes(const Behaviour& target);
    bool IsInvoking(const Behaviour& target) const;

    // Resume points of the frame loop.
    void ResumeAfterFixedStep();
    void ResumeDue();
    void RunDueInvokes();

    std::size_t WaitingCount() const;

private:
    struct Timer {
        double wake;
        std::uint64_t order;
        long long frame;  // a timer never fires in the frame that set it
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> handle;
        bool operator>(const Timer& other) const {
            return wake != other.wake ? wake > other.wake : order > other.order;
        }
    };
    struct Waiter {
        long long stamp;
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> handle;
    };
    struct DelayedCall {
        double wake;
        std::uint64_t order;
        long long frame;
        Ref<Behaviour> target;
        std::string method;
        bool operator>(const DelayedCall& other) const {
            return wake != other.wake ? wake > other.wake : order > other.order;
        }
    };
    template <class T> using MinHeap = std::priority_queue<T, std::vector<T>, std::greater<T>>;

    const std::shared_ptr<RoutineState>& Running() const;
    void Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> handle);
    void Finish(RoutineState& state);
    void TakeDue(MinHeap<Timer>& heap, double now, std::vector<Waiter>& due);

    MinHeap<Timer> gameTimers;
    MinHeap<Timer> realTimers;
    std::vector<Waiter> frameWaiters;
    std::vector<Waiter> fixedStepWaiters;
    MinHeap<DelayedCall> delayedCalls;
    std::uint64_t nextOrder = 0;
    std::vector<std::shared_ptr<RoutineState>> runningStack;
};

}  // namespace engine
