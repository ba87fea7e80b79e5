#include "platform/audio/Spatial.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

// How a listener at the origin hears a source: from the side it is on, quieter with
// distance, duller behind; turning the listener turns the picture with it.
TEST(Spatial, DirectionPansAndDistanceAttenuates) {
    const ListenerPose ahead{};                                   // facing +z, right along +x
    const ListenerPose turned{{0, 0, 0}, {0, 0, -1}, {1, 0, 0}};  // facing +x, right along -z
    const Rolloff r{4.0f, 40.0f};
    const struct {
        const char* where;
        ListenerPose listener;
        glm::vec3 source;
        float left, right;  // expected gains
    } cases[] = {
        {"in front", ahead, {0, 0, 3}, 1.0f, 1.0f},
        {"at the ear", ahead, {0, 0, 0}, 1.0f, 1.0f},
        {"hard right", ahead, {3, 0, 0}, std::sqrt(0.15f), 1.0f},
        {"hard left", ahead, {-3, 0, 0}, 1.0f, std::sqrt(0.15f)},
        {"twice the full-level distance", ahead, {0, 0, 8}, 0.5f, 0.5f},
        {"behind", ahead, {0, 0, -3}, spatial::kBehindLevel, spatial::kBehindLevel},
        {"out of earshot", ahead, {0, 0, 40}, 0.0f, 0.0f},
        {"ahead of a turned listener", turned, {3, 0, 0}, 1.0f, 1.0f},
        {"right of a turned listener", turned, {0, 0, -3}, std::sqrt(0.15f), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        StereoGain g = spatial::gainFor(c.listener, c.source, r);
        EXPECT_NEAR(g.left, c.left, 1e-3f);
        EXPECT_NEAR(g.right, c.right, 1e-3f);
    }
    // Level falls steadily with distance, to silence at the edge of earshot, and a source
    // crossing in front of the listener moves smoothly from ear to ear.
    float last = 1.0f;
    for (float d = 0.5f; d <= 40.0f; d += 0.5f) {
        float a = spatial::attenuation(d, r);
        EXPECT_LE(a, last);
        EXPECT_GT(a, last - 0.12f) << d;
        last = a;
    }
    EXPECT_EQ(last, 0.0f);
    StereoGain previous = spatial::gainFor(ahead, {-3, 0, 0.1f}, r);
    for (float x = -3.0f; x <= 3.0f; x += 0.1f) {
        StereoGain g = spatial::gainFor(ahead, {x, 0, 0.1f}, r);
        EXPECT_LT(std::abs(g.left - previous.left), 0.12f) << x;
        EXPECT_LT(std::abs(g.right - previous.right), 0.12f) << x;
        previous = g;
    }
}
