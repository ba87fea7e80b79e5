#pragma once
// Easing that comes to rest. A value eased toward its goal by a share of the way each frame
// never gets there: the figure, the camera and the lights on it would move by ever smaller
// steps for seconds after the hero stops. Within kSettled of the goal (a ten-thousandth: a
// few hundredths of a millimetre of glide, a few thousandths of a degree, a few thousandths
// of a millimetre of bob) the value takes it, and everything on it stands exactly still.
#include <algorithm>
#include <cmath>

namespace settle {
inline constexpr float kSettled = 1e-4f;

// Value moved toward goal by share (0..1) of the way, the goal once within kSettled.
inline float ease(float value, float goal, float share) {
    value += (goal - value) * std::clamp(share, 0.0f, 1.0f);
    return std::abs(goal - value) < kSettled ? goal : value;
}
}  // namespace settle
