#pragma once
// Plays a Song as it goes: a sequencer stepping in sixteenth notes through the form, bar by
// bar, starting the parts' notes on a fixed set of voices, and a small room around them. It
// never ends: after the last section of the form it starts the form again, with new
// melodies and figures over the same chords. The same song and seed give the same samples.
#include <memory>
#include <vector>

#include "platform/audio/SoundStream.h"
#include "platform/audio/music/BassVoice.h"
#include "platform/audio/music/BellVoice.h"
#include "platform/audio/music/BrushVoice.h"
#include "platform/audio/music/LeadVoice.h"
#include "platform/audio/music/PadVoice.h"
#include "platform/audio/music/PluckVoice.h"
#include "platform/audio/music/Reverb.h"
#include "platform/audio/music/Song.h"
#include "platform/audio/music/VoicePool.h"

class MusicStream : public SoundStream {
public:
    // Renders at `rate` samples a second (the rate render() is then called with).
    MusicStream(std::shared_ptr<const Song> song, int rate);

    void render(float* stereo, int frames, int rate) override;

    // Where the music is: the pass through the form (from 0) and the bar in it.
    int pass() const { return pass_; }
    int barInPass() const { return barInPass_; }
    // The notes the melody played so far in this pass (for checking the music, not for
    // playing it): note numbers in order.
    const std::vector<int>& melodyPlayed() const { return melodyPlayed_; }

private:
    struct MelodyNote {
        int step;    // sixteenths from the phrase's start
        int length;  // sixteenths
        int note;
    };
    template <class Voice>
    struct Held {
        Voice* voice = nullptr;
        unsigned serial = 0;
        int stepsLeft = 0;
    };

    const Section& section() const;
    const Chord& chordAt(int barOffset) const;
    void step();
    void startBar();
    void advanceBar();
    void playPad(const Chord& chord);
    void playBass(int stepInBar);
    void playArp(int stepInBar);
    void playMelody(int stepInBar);
    void playBells(int stepInBar);
    void playBrush(int stepInBar);
    void writePhrase();
    void releaseDue();
    template <class Voice>
    void hold(Voice& voice, int steps);

    std::shared_ptr<const Song> song_;
    float rate_;
    double samplesPerStep_;
    double nextStep_ = 0.0;
    double sample_ = 0.0;
    int stepsPerBar_;
    int stepInBar_ = -1;

    // Position in the form.
    int pass_ = 0;
    size_t formAt_ = 0;
    int barInSection_ = 0;
    int barInPass_ = 0;

    dsp::Noise noise_;  // audio-rate noise: plucks, breath, brushes
    dsp::Noise bar_;    // this bar's choices
    int arpPattern_ = 0;
    int arpOctave_ = 0;
    std::vector<int> padNotes_;
    std::vector<int> arpTones_;
    float padCentre_ = 64.0f;

    std::vector<MelodyNote> phrase_;
    int phraseStart_ = -1;  // the bar in the section the phrase began on
    std::vector<int> motifRhythm_;
    std::vector<int> motifMoves_;
    int lastMelodyNote_ = 72;
    std::vector<int> melodyPlayed_;

    VoicePool<PadVoice, 12> pad_;
    VoicePool<BassVoice, 3> bass_;
    VoicePool<PluckVoice, 24> pluck_;
    VoicePool<LeadVoice, 3> lead_;
    VoicePool<BellVoice, 6> bells_;
    VoicePool<BrushVoice, 4> brush_;
    std::vector<Held<BassVoice>> heldBass_;
    std::vector<Held<PluckVoice>> heldPluck_;
    std::vector<Held<LeadVoice>> heldLead_;

    dsp::LowPass padFilter_[2][2];
    dsp::Phase padSweep_;
    Reverb room_;
};
