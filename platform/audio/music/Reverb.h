#pragma once
// A small stereo room: parallel damped comb filters into series all-passes per ear, tuned a
// little apart left and right so the tail is wide. Feed it a mono send, add what it returns
// to the dry sound. The buffers are sized once, for the rate it is made for.
#include <cstddef>
#include <vector>

class Reverb {
public:
    // room 0..1 (longer tail), damping 0..1 (duller tail).
    explicit Reverb(int rate, float room = 0.8f, float damping = 0.35f);
    // Adds the reverberation of `in` to left and right.
    void process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0.0f;
        float process(float x, float feedback, float damping);
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t at = 0;
        float process(float x);
    };
    Comb combs_[2][4];
    AllPass allPasses_[2][2];
    float feedback_;
    float damping_;
};
