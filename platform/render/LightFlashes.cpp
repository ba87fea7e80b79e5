/*
 * Ages the flashes by frame time and drops the spent ones, while a full pool is overwritten in a
 * ring through oldest_.
 */
#include "platform/render/LightFlashes.h"

#include <algorithm>

void LightFlashes::flash(const Flash& f) {
    if (flashes_.size() < kMaxFlashes) {
        flashes_.push_back(f);
        return;
    }
    flashes_[oldest_] = f;
    oldest_ = (oldest_ + 1) % flashes_.size();
}

float LightFlashes::strength(const Flash& f) {
    if (f.seconds <= 0.0f) return 0.0f;
    // With 0.08 seconds and intensity 2, an age of 0.02 leaves 0.75, so the strength is 1.5.
    float left = std::clamp(1.0f - f.age / f.seconds, 0.0f, 1.0f);
    return f.intensity * left;
}

void LightFlashes::frameUpdate(float dt) {
    if (dt <= 0.0f) return;
    for (Flash& f : flashes_) f.age += dt;
    flashes_.erase(std::remove_if(flashes_.begin(), flashes_.end(),
                                  [](const Flash& f) { return f.age >= f.seconds; }),
                   flashes_.end());
    // The vector may have shrunk, so the index is wrapped back into it.
    oldest_ = flashes_.empty() ? 0 : oldest_ % flashes_.size();
}
