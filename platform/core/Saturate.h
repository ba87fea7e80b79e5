#pragma once
// 32-bit integer arithmetic that stops at the limits instead of wrapping: saved counters and
// balances go through it, so no saved value can make a sum or a formula undefined.
#include <cmath>
#include <cstdint>
#include <limits>

namespace saturate {
inline constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// A wide value clamped to the 32-bit range.
constexpr int toInt(std::int64_t value) {
    return static_cast<int>(value < kMin ? kMin : value > kMax ? kMax : value);
}
// A double clamped to the 32-bit range and truncated toward zero; NaN gives 0.
inline int toInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(kMin)) return static_cast<int>(kMin);
    if (value >= static_cast<double>(kMax)) return static_cast<int>(kMax);
    return static_cast<int>(value);
}
// a + b, stopping at the 32-bit limits.
constexpr int add(int a, int b) {
    return toInt(static_cast<std::int64_t>(a) + b);
}
// base + perStep * steps computed wide, stopping at the 32-bit limits (a linear formula of a
// saved level, for any level).
constexpr int linear(int base, int perStep, int steps) {
    return toInt(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(perStep) * steps);
}
}  // namespace saturate
