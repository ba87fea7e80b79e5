#pragma once
// The one shared random generator. Seeded from the system at start-up; tests and
// reproducible play tests (--seed) seed it, the game itself never does.
#include <cstdint>

class Random {
public:
    static void seed(std::uint32_t value);
    static void seedFromSystem();
    // Integer uniform in [a, b), b excluded; returns a when b <= a.
    static int rangeInt(int a, int b);
    // Float uniform in [a, b], both ends included.
    static float rangeFloat(float a, float b);
    // Float uniform in [0, 1].
    static float value() { return rangeFloat(0.0f, 1.0f); }
};
