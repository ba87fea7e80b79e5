/*
 * Records in the coroutine's promise what a co_await waits for, then suspends; whoever holds the
 * handle reads wait, resumeAt and operation to decide when to resume. A Routine owns the coroutine
 * frame until release() or its destruction.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error("routine", std::string("a waiting routine threw and was ended: ") + e.what());
    } catch (...) {
        Log::error("routine", "a waiting routine threw and was ended");
    }
    // The coroutine goes on to its final suspend, so done() turns true and the holder can destroy
    // it.
    wait = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    // Fixed at the co_await: 1.5 seconds asked for at time 10 gives 11.5.
    resumeAt = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntilDone w) {
    wait = WaitKind::AsyncDone;
    operation = std::move(w.operation);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}
