/*
 * Draws integers and floats from one Mersenne Twister shared by the whole program and seeded from
 * the system at its first use; seed() restarts it on a repeatable sequence.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace {
std::mt19937& engine() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::seed(std::uint32_t value) {
    engine().seed(value);
}

void Random::seedFromSystem() {
    engine().seed(std::random_device{}());
}

int Random::rangeInt(int a, int b) {
    if (b <= a) return a;
    // This distribution includes both its ends, so b - 1 keeps b out.
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(engine());
}

float Random::rangeFloat(float a, float b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    // uniform_real_distribution excludes b; widen by one ulp so both ends can come up.
    std::uniform_real_distribution<float> dist(a, std::nextafter(b, INFINITY));
    float v = dist(engine());
    return v > b ? b : v;
}
