#pragma once
// The level of one note over its life, shaped so that nothing clicks: it rises from silence
// over `attack` along a half cosine (no corner where it starts or where it arrives), decays
// with time constant `decay` (0 holds it), and falls along a half cosine over `release` to
// exactly silence at `length`. Before 0 and from `length` on it is 0.
#include <algorithm>
#include <cmath>

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float release = 0.02f;
    float length = 1.0f;

    float at(float t) const {
        if (t <= 0.0f || t >= length) return 0.0f;
        constexpr float kPi = 3.14159265358979f;
        float level = 1.0f;
        if (t < attack) level = 0.5f - 0.5f * std::cos(kPi * t / attack);
        if (decay > 0.0f) level *= std::exp(-t / decay);
        float r = std::min(release, length);
        float untilEnd = length - t;
        if (untilEnd < r) level *= 0.5f - 0.5f * std::cos(kPi * untilEnd / r);
        return level;
    }
};
