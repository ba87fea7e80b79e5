#pragma once
// A sound made as it plays rather than read from memory (the music, the ambience): the mixer
// asks it for each block of stereo frames on the audio thread. A stream never ends by itself;
// it plays until its voice is stopped.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Writes `frames` frames of interleaved left, right floats at `rate` samples a second.
    // Runs on the audio thread, under the mixer's lock: no allocation, no locks, no waits.
    virtual void render(float* stereo, int frames, int rate) = 0;
};
