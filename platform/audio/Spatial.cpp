/*
 * Turns a listener pose and a source position into left and right gains. gainFor() takes a level
 * from attenuation(), dims it for a source behind, then splits it by pan(); nothing is kept
 * between calls.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace spatial {
namespace {
// Within this distance of the listener a source moves to the centre, so one passing through
// the listener does not jump from ear to ear.
constexpr float kCentreRadius = 1.0f;
}  // namespace

float attenuation(float distance, const Rolloff& rolloff) {
    float minD = std::max(rolloff.minDistance, 1e-3f);
    float maxD = std::max(rolloff.maxDistance, minD);
    if (distance >= maxD) return 0.0f;
    float level = distance <= minD ? 1.0f : minD / distance;
    // With the default 4 and 40 the fade starts at 32.8; at 36.4, t is 0.5 and the level 4 / 36.4
    // = 0.11 is halved to 0.055.
    float fadeFrom = maxD - 0.2f * (maxD - minD);
    if (distance > fadeFrom) {
        float t = (distance - fadeFrom) / (maxD - fadeFrom);
        level *= 1.0f - t * t * (3.0f - 2.0f * t);
    }
    return level;
}

float pan(const ListenerPose& listener, const glm::vec3& source) {
    glm::vec3 d = source - listener.position;
    float distance = glm::length(d);
    if (distance < 1e-4f) return 0.0f;
    float side = glm::dot(d / distance, glm::normalize(listener.right));
    return std::clamp(side, -1.0f, 1.0f) * kMaxPan * std::min(1.0f, distance / kCentreRadius);
}

StereoGain gainFor(const ListenerPose& listener, const glm::vec3& source, const Rolloff& rolloff) {
    glm::vec3 d = source - listener.position;
    float distance = glm::length(d);
    float level = attenuation(distance, rolloff);
    if (distance > 1e-4f) {
        float ahead = glm::dot(d / distance, glm::normalize(listener.forward));
        if (ahead < 0.0f) level *= 1.0f + (1.0f - kBehindLevel) * ahead;
    }
    float p = pan(listener, source);
    // The cap at 1 keeps the nearer ear at full level: p = 0.85 gives 0.39 on the left and 1 on
    // the right.
    return {level * std::sqrt(std::min(1.0f, 1.0f - p)),
            level * std::sqrt(std::min(1.0f, 1.0f + p))};
}
}  // namespace spatial
