#pragma once
// Waiting routines: C++20 coroutines owned by the component that started them.
//
//   Routine Maze::countdown() {
//       co_await waitSeconds(1.0f);   // scaled seconds: frozen while the time scale is 0
//       co_await nextFrame();
//       co_await endOfFrame();
//       co_await untilDone(load);     // an AsyncOperation
//   }
//   startRoutine(countdown());        // runs at once up to its first wait
//
// A routine ends when it returns, when its owner is destroyed or its object deactivated.
#include <coroutine>
#include <memory>

#include "platform/core/AsyncOperation.h"

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, AsyncDone };

struct WaitNextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitEndOfFrame {};
struct WaitUntilDone {
    std::shared_ptr<AsyncOperation> operation;
};

inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitSeconds waitSeconds(float s) {
    return {s};
}
inline WaitEndOfFrame endOfFrame() {
    return {};
}
inline WaitUntilDone untilDone(std::shared_ptr<AsyncOperation> op) {
    return {std::move(op)};
}

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;  // scaled time, for Seconds
        std::shared_ptr<AsyncOperation> operation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitNextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(WaitUntilDone w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};
