#pragma once
// The two groups of voices the player sets the volume of: the music, and everything else
// (effects, interface sounds, the ambience).
#include <cstdint>

enum class Bus : std::uint8_t { Effects = 0, Music = 1 };

// Gains of a voice into the left and right channels (1, 1 is the voice unpanned at full
// level).
struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};
