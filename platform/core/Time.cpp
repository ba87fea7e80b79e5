/*
 * Turns real frame times into scaled and unscaled clocks and a count of fixed steps, with the
 * leftover time carried to the next frame.
 */
#include "platform/core/Time.h"

#include <algorithm>

void Time::reset() {
    delta_ = unscaledDelta_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    accumulator_ = 0.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

int Time::advance(float realSeconds) {
    float clamped = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
    unscaledDelta_ = clamped;
    delta_ = clamped * timeScale_;
    time_ += delta_;
    unscaledTime_ += clamped;
    ++frameCount_;
    // The accumulator is clamped so a long stall never queues a burst of steps.
    accumulator_ = std::min(accumulator_ + delta_, kMaxFrameTime);
    int steps = 0;
    // The tolerance counts a step when rounding leaves the sum just short of 0.02.
    while (accumulator_ >= kFixedStep - 1e-6f) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;
    return steps;
}
