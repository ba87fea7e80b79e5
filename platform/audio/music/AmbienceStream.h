#pragma once
// The air of a place, made as it plays: wind moving through its passages (noise in a low
// band that swells and shifts slowly, apart in each ear), a low drone that beats gently
// against itself, and now and then a drop of water somewhere, echoing off the walls. It
// never repeats and never ends. The same settings and seed give the same samples.
#include <cstdint>
#include <vector>

#include "platform/audio/SoundStream.h"
#include "platform/audio/music/Dsp.h"

struct Ambience {
    float droneHz = 55.0f;
    float droneLevel = 0.02f;
    float windLevel = 0.05f;
    float windHz = 320.0f;  // the middle of the wind's band
    float dropsPerMinute = 7.0f;
    float dropLevel = 0.05f;
    float echoSeconds = 0.23f;  // the walls' first echo
    std::uint32_t seed = 1;
};

class AmbienceStream : public SoundStream {
public:
    AmbienceStream(const Ambience& settings, int rate);
    void render(float* stereo, int frames, int rate) override;

private:
    struct Wind {
        explicit Wind(std::uint32_t seed) : noise(seed) {}
        dsp::Noise noise;
        dsp::LowPass body[2], floor;
        float gust = 0.5f, gustTarget = 0.5f;
    };
    struct Drop {
        dsp::Phase phase;
        float step = 0.0f, rise = 1.0f, age = 1.0f, level = 0.0f;
        dsp::PanGains gains{1.0f, 1.0f};
    };
    void slowChanges();
    void startDrop();
    float dropSample();

    Ambience settings_;
    float rate_;
    Wind wind_[2];
    dsp::Phase drone_[3];
    dsp::Phase breath_, sweep_;
    dsp::Noise chance_;
    Drop drop_;
    float untilDrop_;
    std::vector<float> echo_[2];
    size_t echoAt_ = 0;
    dsp::LowPass echoTone_[2];
    long sample_ = 0;
};
