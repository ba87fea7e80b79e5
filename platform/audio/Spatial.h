#pragma once
// Where a sound in the world is heard from: its stereo gain for a listener (the camera's
// ear), from the direction it comes from and its distance.
//
// Direction: the side the source lies on, seen from the listener (its right axis), pans it
// with a law that keeps the nearer ear at full level and lowers the other (hard to one side
// the far ear still hears a little, as a head does); a source behind is a little duller.
// Distance: full level out to minDistance, then falling as minDistance / distance, and
// fading to silence over the last fifth of the way to maxDistance (nothing is heard beyond).
#include <glm/vec3.hpp>

#include "platform/audio/Bus.h"

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

struct Rolloff {
    float minDistance = 4.0f;
    float maxDistance = 40.0f;
};

namespace spatial {
inline constexpr float kMaxPan = 0.85f;      // how far to one side a source can sit
inline constexpr float kBehindLevel = 0.8f;  // straight behind, relative to in front

// 1 within minDistance, falling to 0 at maxDistance.
float attenuation(float distance, const Rolloff& rolloff);
// -kMaxPan (left) .. kMaxPan (right); 0 for a source at the listener.
float pan(const ListenerPose& listener, const glm::vec3& source);
StereoGain gainFor(const ListenerPose& listener, const glm::vec3& source, const Rolloff& rolloff);
}  // namespace spatial
