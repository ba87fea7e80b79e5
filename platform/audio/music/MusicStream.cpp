/*
 * Turns a song into interleaved stereo samples. render() counts samples, and each time the count
 * reaches the next sixteenth it calls step(), which moves the position, prepares a new bar if one
 * begins, ends the notes that are due and then lets the parts start theirs. Between steps it only
 * mixes the sounding voices and feeds the room. Two noise sources are shared: bar_ makes the
 * musical choices and is reseeded at every bar, while noise_ runs on at audio rate. The order of
 * draws from both shapes the result, so reordering the parts changes the music.
 */
#include "platform/audio/music/MusicStream.h"

#include <algorithm>
#include <cmath>

namespace {
// Levels of the parts (peak of one note), and how much of each goes to the room.
constexpr float kPadLevel = 0.05f;
constexpr float kBassLevel = 0.16f;
constexpr float kPluckLevel = 0.075f;
constexpr float kLeadLevel = 0.065f;
constexpr float kBellLevel = 0.045f;
constexpr float kBrushLevel = 0.02f;
constexpr float kPadSend = 0.5f, kPluckSend = 0.9f, kLeadSend = 1.0f, kBellSend = 1.2f,
                kBrushSend = 0.3f;

// Where each part plays (note numbers).
constexpr int kPadLow = 53, kPadHigh = 77;
constexpr int kArpLow = 60;
constexpr int kMelodyLow = 64, kMelodyHigh = 86;
constexpr int kBellLow = 79, kBellHigh = 93;

// Two-bar rhythms of the melody: (start, length) in sixteenths, 32 to the phrase.
struct Rhythm {
    int count;
    int notes[8][2];
};
constexpr Rhythm kRhythms[] = {
    {6, {{0, 6}, {6, 2}, {8, 8}, {16, 4}, {20, 4}, {24, 8}}},
    {5, {{0, 4}, {4, 4}, {8, 4}, {12, 4}, {16, 14}}},
    {6, {{4, 4}, {8, 2}, {10, 6}, {16, 6}, {22, 2}, {24, 8}}},
    {3, {{0, 8}, {8, 8}, {16, 14}}},
    {6, {{0, 3}, {3, 3}, {6, 2}, {8, 8}, {20, 4}, {24, 8}}},
    {4, {{2, 6}, {8, 8}, {18, 6}, {24, 8}}},
};
constexpr int kRhythmCount = static_cast<int>(std::size(kRhythms));

// C++'s % keeps the sign, so the remainder is shifted up and taken again: -1 gives 11, not -1.
int pitchClass(int note) {
    return ((note % 12) + 12) % 12;
}

bool inChord(const Chord& c, int note) {
    for (int t : c.tones) {
        if (pitchClass(c.root + t) == pitchClass(note)) return true;
    }
    return false;
}

// The chord tone nearest a note (ties go up).
int nearestChordTone(const Chord& c, int note) {
    // A chord with any tones matches by d = 6 at the latest, where both directions reach the same
    // pitch class. The note comes back unchanged only for a chord without tones.
    for (int d = 0; d < 12; ++d) {
        if (inChord(c, note + d)) return note + d;
        if (inChord(c, note - d)) return note - d;
    }
    return note;
}

// Moves a note by `steps` degrees of the scale (notes outside the scale first go to the
// nearest degree).
int scaleStep(const std::vector<int>& scale, int note, int steps) {
    auto inScale = [&](int n) {
        return std::find(scale.begin(), scale.end(), pitchClass(n)) != scale.end();
    };
    // Without a scale the steps are plain semitones. Otherwise the scale must hold at least one
    // value from 0 to 11, since the searches below end only on a match.
    if (scale.empty()) return note + steps;
    while (!inScale(note)) ++note;
    int dir = steps > 0 ? 1 : -1;
    // Each round walks semitones to the next degree: in the scale 0 2 4 5 7 9 11, note 64 moved by
    // 2 goes to 65, then 67.
    for (int i = 0; i < std::abs(steps); ++i) {
        do {
            note += dir;
        } while (!inScale(note));
    }
    return note;
}

// Seven degrees are an octave in a seven-note scale, so there the note keeps its pitch class: 88
// with a top of 86 becomes 76. The range must be at least as wide as that jump, or the second loop
// could lift a note above `high` again.
int clampNote(const std::vector<int>& scale, int note, int low, int high) {
    while (note > high) note = scaleStep(scale, note, -7);
    while (note < low) note = scaleStep(scale, note, 7);
    return note;
}
}  // namespace

// The remaining initialisers read song_, not the moved-from parameter, which works because song_
// is declared first. The song must not be null. At 44100 Hz and 120 bpm a step is 5512.5 samples.
MusicStream::MusicStream(std::shared_ptr<const Song> song, int rate)
    : song_(std::move(song)),
      rate_(static_cast<float>(rate)),
      samplesPerStep_(static_cast<double>(rate) * 60.0 / song_->bpm / 4.0),
      stepsPerBar_(std::max(1, song_->beatsPerBar) * 4),
      noise_(song_->seed * 31u + 7u),
      room_(rate, 0.82f, 0.45f) {
    padNotes_.reserve(8);
    arpTones_.reserve(16);
    phrase_.reserve(16);
    motifRhythm_.reserve(2);
    motifMoves_.reserve(16);
    melodyPlayed_.reserve(1024);
    heldBass_.reserve(8);
    heldPluck_.reserve(32);
    heldLead_.reserve(8);
}

const Section& MusicStream::section() const {
    return song_->sections[static_cast<size_t>(song_->form[formAt_])];
}

// The chord `barOffset` bars from now (across the section's end into the next section).
const Chord& MusicStream::chordAt(int barOffset) const {
    // Walks a copy of the position, so looking ahead moves nothing. In the last bar of an
    // eight-bar section, offset 1 gives bar 8, which becomes bar 0 of the next section. Some
    // section in the form must have bars, or the loop would not end.
    size_t at = formAt_;
    int bar = barInSection_ + barOffset;
    for (;;) {
        const Section& s = song_->sections[static_cast<size_t>(song_->form[at])];
        if (bar < static_cast<int>(s.bars.size())) return s.bars[static_cast<size_t>(bar)];
        bar -= static_cast<int>(s.bars.size());
        at = (at + 1) % song_->form.size();
    }
}

void MusicStream::render(float* stereo, int frames, int) {
    // section() and chordAt() index the form and the sections unchecked, so an empty song has to
    // stop here, before any step.
    if (song_->form.empty() || song_->sections.empty()) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        return;
    }
    const float wet = song_->reverb;
    for (int f = 0; f < frames; ++f) {
        // The step runs before the mixing, so its notes sound from this very sample. nextStep_
        // keeps its fraction: steps of 5512.5 samples come 5513 and 5512 apart in turn, and the
        // tempo does not drift.
        if (sample_ >= nextStep_) {
            step();
            nextStep_ += samplesPerStep_;
        }
        sample_ += 1.0;
        // The pad's cutoff is set only every 64 samples, which spares the work of doing it for
        // each one. The sweep moves it between 0.7 and 1.3 times the song's value.
        if ((static_cast<long>(sample_) & 63) == 0) {
            float sweep = 1.0f + 0.3f * dsp::sine(padSweep_.value);
            padSweep_.advance(64.0f / 20.0f / rate_);  // one slow breath every 20 s
            for (auto& ear : padFilter_) {
                for (auto& lp : ear) lp.setCutoff(song_->padCutoffHz * sweep, rate_);
            }
        }
        float padL = 0.0f, padR = 0.0f;
        pad_.forActive([&](PadVoice& v) { v.add(padL, padR, rate_); });
        // The pad is filtered after its voices are summed, through two low-passes in a row per
        // ear, so the cost does not grow with the chord.
        padL = padFilter_[0][1].process(padFilter_[0][0].process(padL));
        padR = padFilter_[1][1].process(padFilter_[1][0].process(padR));
        // The send is taken from the pad alone before the bass is added to l and r, which keeps
        // the bass out of the room.
        float l = padL, r = padR, send = kPadSend * 0.5f * (padL + padR);
        bass_.forActive([&](BassVoice& v) { v.add(l, r, rate_); });
        float pl = 0.0f, pr = 0.0f;
        pluck_.forActive([&](PluckVoice& v) { v.add(pl, pr, rate_); });
        float ll = 0.0f, lr = 0.0f;
        lead_.forActive([&](LeadVoice& v) { v.add(ll, lr, rate_, noise_); });
        float bl = 0.0f, br = 0.0f;
        bells_.forActive([&](BellVoice& v) { v.add(bl, br, rate_); });
        float dl = 0.0f, dr = 0.0f;
        brush_.forActive([&](BrushVoice& v) { v.add(dl, dr, rate_, noise_); });
        l += pl + ll + bl + dl;
        r += pr + lr + br + dr;
        send += 0.5f * (kPluckSend * (pl + pr) + kLeadSend * (ll + lr) + kBellSend * (bl + br) +
                        kBrushSend * (dl + dr));
        // The room adds to what it is given, so these must start at zero for each sample.
        float wl = 0.0f, wr = 0.0f;
        room_.process(send, wl, wr);
        stereo[2 * f] = (l + wet * wl) * song_->level;
        stereo[2 * f + 1] = (r + wet * wr) * song_->level;
    }
}

void MusicStream::step() {
    // stepInBar_ starts at -1, so the very first step lands on 0 without advancing the bar.
    if (++stepInBar_ >= stepsPerBar_) {
        stepInBar_ = 0;
        advanceBar();
    }
    if (stepInBar_ == 0) startBar();
    // Due notes end before new ones start, so a hold added in this step is first counted down in
    // the next and lasts exactly its number of steps.
    releaseDue();
    playBass(stepInBar_);
    playArp(stepInBar_);
    playMelody(stepInBar_);
    playBells(stepInBar_);
    playBrush(stepInBar_);
}

void MusicStream::advanceBar() {
    ++barInPass_;
    if (++barInSection_ < static_cast<int>(section().bars.size())) return;
    barInSection_ = 0;
    // Forgets the old phrase, so that a section without a melody does not go on playing it.
    phraseStart_ = -1;
    if (++formAt_ < song_->form.size()) return;
    formAt_ = 0;
    barInPass_ = 0;
    ++pass_;
    melodyPlayed_.clear();
}

void MusicStream::startBar() {
    // The bar's random choices start from the seed, the pass and the bar alone, however many draws
    // earlier bars made. The pass is what makes a repeat of the form differ.
    std::uint32_t key = song_->seed * 2654435761u ^ static_cast<std::uint32_t>(pass_) * 40503u ^
                        static_cast<std::uint32_t>(barInPass_) * 2246822519u;
    bar_ = dsp::Noise(key);
    const Section& s = section();
    const Chord& chord = chordAt(0);
    if (s.pad) {
        playPad(chord);
    } else {
        pad_.releaseAll();
    }
    arpPattern_ = bar_.below(4);
    arpOctave_ = bar_.chance(0.3f) ? 12 : 0;
    arpTones_.clear();
    // Two octaves of the chord folded to start from kArpLow. Root 57 with tones 0, 3, 7 gives 69,
    // 60, 64 and the same an octave up; sorting makes that 60, 64, 69, 72, 76, 81, so an index
    // climbs in pitch.
    for (int octave = 0; octave < 2; ++octave) {
        for (int t : chord.tones)
            arpTones_.push_back(kArpLow + arpOctave_ + octave * 12 + pitchClass(chord.root + t));
    }
    std::sort(arpTones_.begin(), arpTones_.end());
    if (s.melody > 0.0f && barInSection_ % 2 == 0) writePhrase();
}

// Holds the chord on the pad, each tone in the octave nearest the last chord's middle, so
// the chords move smoothly into one another.
void MusicStream::playPad(const Chord& chord) {
    std::vector<int> next;
    next.reserve(chord.tones.size());
    for (int t : chord.tones) {
        int pc = pitchClass(chord.root + t);
        int best = kPadLow;
        float bestDistance = 1e9f;
        // The range spans two octaves, so each pitch class is found at least twice. With the
        // centre at 64, pitch class 0 takes 60 (4 away) rather than 72 (8 away); a tie keeps the
        // lower note.
        for (int n = kPadLow; n <= kPadHigh; ++n) {
            if (pitchClass(n) != pc) continue;
            float d = std::abs(static_cast<float>(n) - padCentre_);
            if (d < bestDistance) {
                bestDistance = d;
                best = n;
            }
        }
        next.push_back(best);
    }
    // Sorted and without doubles, the chord compares equal whatever the order of its tones, and a
    // doubled tone takes one voice.
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    if (next == padNotes_) return;  // the same chord rings on
    pad_.releaseAll();
    float sum = 0.0f;
    for (int n : next) {
        pad_.take().start(static_cast<float>(n), kPadLevel, rate_);
        sum += static_cast<float>(n);
    }
    // The centre follows slowly: from 64, the chord 60, 64, 67 moves it to about 63.9.
    if (!next.empty())
        padCentre_ = 0.7f * padCentre_ + 0.3f * sum / static_cast<float>(next.size());
    padNotes_ = std::move(next);
}

// Call this after the voice's start(), which raises the serial: the entry has to carry the serial
// of the note just begun.
template <class Voice>
void MusicStream::hold(Voice& voice, int steps) {
    auto held = Held<Voice>{&voice, voice.serial(), steps};
    if constexpr (std::is_same_v<Voice, BassVoice>) heldBass_.push_back(held);
    if constexpr (std::is_same_v<Voice, PluckVoice>) heldPluck_.push_back(held);
    if constexpr (std::is_same_v<Voice, LeadVoice>) heldLead_.push_back(held);
}

void MusicStream::releaseDue() {
    auto due = [](auto& list) {
        std::erase_if(list, [](auto& h) {
            if (--h.stepsLeft > 0) return false;
            // A voice taken again for a newer note has another serial; releasing it here would cut
            // that note short.
            if (h.voice->serial() == h.serial) h.voice->release();
            return true;
        });
    };
    due(heldBass_);
    due(heldPluck_);
    due(heldLead_);
}

void MusicStream::playBass(int at) {
    const Section& s = section();
    const Chord& chord = chordAt(0);
    int root = chord.root;
    int note = -1, length = 0;
    switch (s.bass) {
        case BassStyle::None:
            return;
        case BassStyle::Whole:
            if (at == 0) {
                note = root;
                // One sixteenth short of the bar, so the note is let go before the next bar's
                // root.
                length = stepsPerBar_ - 1;
            }
            break;
        case BassStyle::Halves:
            if (at == 0) {
                note = root;
                length = stepsPerBar_ / 2 - 1;
            } else if (at == stepsPerBar_ / 2) {
                note = bar_.chance(0.5f) ? root + 7 : root + 12;
                length = stepsPerBar_ / 2 - 1;
            }
            break;
        case BassStyle::Walking: {
            if (at % 4 != 0) return;
            int beat = at / 4;
            int last = stepsPerBar_ / 4 - 1;
            if (beat == 0) {
                note = root;
            } else if (beat == last) {
                int target = chordAt(1).root;  // lead into the next bar's root
                // Approaches the coming root from a semitone below or two above: for 41, from 40
                // or 43.
                note = target + (bar_.chance(0.5f) ? -1 : 2);
            } else {
                int tone = chord.tones[static_cast<size_t>(
                    bar_.below(static_cast<int>(chord.tones.size())))];
                // Folds tones beyond the octave down, so 14 becomes 2 and the bass stays low.
                note = root + tone % 12;
            }
            length = 3;
            break;
        }
    }
    if (note < 0) return;
    BassVoice& v = bass_.take();
    v.start(static_cast<float>(note), kBassLevel, rate_);
    hold(v, length);
}

void MusicStream::playArp(int at) {
    const Section& s = section();
    if (s.arp == ArpStyle::None || arpTones_.empty()) return;
    const int n = static_cast<int>(arpTones_.size());
    bool sixteenths = s.arp == ArpStyle::Sixteenths;
    if (!sixteenths && at % 2 != 0) return;
    int index = sixteenths ? at : at / 2;
    float chance = 1.0f;
    int tone = 0;
    switch (s.arp) {
        case ArpStyle::None:
            return;
        case ArpStyle::Sparse:
            chance = at % 8 == 0 ? 0.7f : 0.3f;
            // Leaves out the two highest tones when there are more than two.
            tone = bar_.below(std::max(1, n - 2));
            break;
        case ArpStyle::Eighths:
        case ArpStyle::Sixteenths: {
            chance = sixteenths ? (at % 4 == 0 ? 0.95f : 0.6f) : 0.9f;
            // Up and down without repeating the ends: six tones make a cycle of 10, and step 6
            // plays tone 4. The lower bound of 1 keeps the remainder valid for a single tone.
            int cycle = std::max(1, 2 * n - 2);
            int i = index % cycle;
            tone = arpPattern_ % 2 == 0 ? index % n : (i < n ? i : cycle - i);
            break;
        }
        case ArpStyle::Broken: {
            static constexpr int kFigures[4][8] = {{0, 2, 1, 3, 0, 2, 1, 3},
                                                   {0, 1, 2, 3, 2, 1, 0, 1},
                                                   {0, 3, 2, 4, 1, 3, 2, 4},
                                                   {0, 2, 4, 2, 1, 3, 5, 3}};
            chance = 0.92f;
            // The figures reach up to tone 5; the remainder wraps them for chords with fewer
            // tones.
            tone = kFigures[arpPattern_][index % 8] % n;
            break;
        }
    }
    if (!bar_.chance(chance)) return;
    float accent = at % 4 == 0 ? 1.0f : 0.7f;
    float velocity = accent * bar_.uniform(0.75f, 1.0f);
    float pan = bar_.uniform(-0.45f, 0.45f);
    PluckVoice& v = pluck_.take();
    v.start(static_cast<float>(arpTones_[static_cast<size_t>(tone)]), kPluckLevel * velocity, pan,
            0.35f + 0.3f * velocity, rate_, noise_);
    hold(v, sixteenths ? 4 : 7);
}

// Writes the melody for the next two bars: a rhythm from the set and a line that moves
// mostly by step, rising then falling, landing on the chord's tones on the strong beats.
// The section's first phrase is its motif; the phrase halfway through answers it with the
// same rhythm and shape over the chords found there.
void MusicStream::writePhrase() {
    phrase_.clear();
    // Set before the chance of a rest, so a skipped phrase is left empty and playMelody() stays
    // silent.
    phraseStart_ = barInSection_;
    const Section& s = section();
    if (!bar_.chance(s.melody)) return;
    const std::vector<int>& scale = song_->scale;
    bool answer = barInSection_ == 4 && !motifRhythm_.empty();
    int rhythm = answer ? motifRhythm_[0] : bar_.below(kRhythmCount);
    if (barInSection_ == 0) {
        motifRhythm_.assign(1, rhythm);
        motifMoves_.clear();
    }
    const Rhythm& r = kRhythms[rhythm];
    int note = nearestChordTone(chordAt(0), lastMelodyNote_ + bar_.below(5) - 2);
    // Starts inside a narrower range than the line may use, leaving room to move both ways.
    note = clampNote(scale, note, kMelodyLow + 3, kMelodyHigh - 5);
    for (int k = 0; k < r.count; ++k) {
        int at = r.notes[k][0];
        if (k > 0) {
            int move;
            if (answer && static_cast<size_t>(k - 1) < motifMoves_.size()) {
                move = motifMoves_[static_cast<size_t>(k - 1)];
            } else {
                static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, -3, 3};
                move = kMoves[bar_.below(8)];
                // Moves against the phrase's direction are turned round half the time. With four
                // of the eight moves upward, the first half rises three times in four.
                bool rising = k < r.count / 2;
                if (rising && move < 0 && bar_.chance(0.5f)) move = -move;
                if (!rising && move > 0 && bar_.chance(0.5f)) move = -move;
                // Stored after any turn, so the answer repeats the shape as it was played.
                if (barInSection_ == 0) motifMoves_.push_back(move);
            }
            note = scaleStep(scale, note, move);
        }
        // The chord is that of the bar the note falls in: with 16 steps to the bar, a start of 20
        // looks one bar ahead.
        const Chord& under = chordAt(at / stepsPerBar_);
        bool strong = at % 8 == 0 || k == r.count - 1;
        if (strong) note = nearestChordTone(under, note);
        note = clampNote(scale, note, kMelodyLow, kMelodyHigh);
        phrase_.push_back({at, r.notes[k][1], note});
    }
    lastMelodyNote_ = phrase_.back().note;
}

void MusicStream::playMelody(int at) {
    if (phraseStart_ < 0 || phrase_.empty()) return;
    // Counts from the phrase's first bar: in its second bar of 16 steps, step 4 is 20.
    int step = (barInSection_ - phraseStart_) * stepsPerBar_ + at;
    for (const MelodyNote& m : phrase_) {
        if (m.step != step) continue;
        LeadVoice& v = lead_.take();
        v.start(static_cast<float>(m.note), kLeadLevel * bar_.uniform(0.85f, 1.0f), rate_);
        // Ends a sixteenth early, to separate the note from the next.
        hold(v, std::max(1, m.length - 1));
        melodyPlayed_.push_back(m.note);
    }
}

void MusicStream::playBells(int at) {
    const Section& s = section();
    if (s.bells <= 0.0f || at % 4 != 0) return;
    // s.bells is the average number of bells in a bar, spread over its beats: 0.5 in four beats is
    // a chance of 0.125 on each.
    if (!bar_.chance(s.bells / static_cast<float>(stepsPerBar_ / 4))) return;
    const Chord& chord = chordAt(0);
    int note = nearestChordTone(chord, bar_.below(kBellHigh - kBellLow) + kBellLow);
    bells_.take().start(static_cast<float>(note), kBellLevel * bar_.uniform(0.6f, 1.0f),
                        bar_.uniform(-0.6f, 0.6f), rate_);
}

void MusicStream::playBrush(int at) {
    if (!section().brush || at % 2 != 0) return;
    // The eighths between the beats (steps 2, 6, 10, 14) are the louder ones.
    bool offbeat = at % 4 == 2;
    float level = kBrushLevel * (offbeat ? 1.0f : 0.55f) * bar_.uniform(0.7f, 1.0f);
    brush_.take().start(level, offbeat ? 0.3f : -0.2f, rate_);
}
