#pragma once
// What every instrument's voice shares: a note's gate (Gate.h), its peak level, and a count
// of the notes it has started, so the sequencer can tell whether the note it is about to end
// is still the one it started.
#include "platform/audio/music/Gate.h"

class GatedVoice {
public:
    void release() { gate_.off(); }
    unsigned serial() const { return serial_; }
    bool active() const { return gate_.active(); }
    bool releasing() const { return gate_.releasing(); }
    float loudness() const { return gate_.level() * level_; }

protected:
    // Starts a note of peak `level` with the gate's shape (seconds; see Gate::on).
    void begin(float level, float attack, float decay, float sustain, float release, float rate) {
        ++serial_;
        level_ = level;
        gate_.on(attack, decay, sustain, release, rate);
    }
    // The note's level for this sample.
    float next() { return gate_.next() * level_; }

private:
    Gate gate_;
    unsigned serial_ = 0;
    float level_ = 0.0f;
};
