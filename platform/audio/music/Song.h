#pragma once
// A piece of music as a score the MusicStream plays: a tempo, chords bar by bar grouped in
// sections, which parts play in each section and how, and the order the sections come in.
// The parts are a pad holding the chords, a bass on the roots, a plucked arpeggio over the
// chord tones, a soft lead melody made up phrase by phrase, a few bell notes and a brushed
// pulse. Melodies and arpeggio figures come from the song's seed and the pass through the
// form, so every pass keeps the chords and sounds a little different.
#include <cstdint>
#include <string>
#include <vector>

struct Chord {
    int root = 48;           // the bass note (note number; 48 is the C below middle C)
    std::vector<int> tones;  // the chord's pitch classes above the root, in semitones (0 = root)
};

enum class BassStyle : std::uint8_t { None, Whole, Halves, Walking };
enum class ArpStyle : std::uint8_t { None, Sparse, Eighths, Broken, Sixteenths };

struct Section {
    std::vector<Chord> bars;  // one chord a bar
    bool pad = true;
    BassStyle bass = BassStyle::Whole;
    ArpStyle arp = ArpStyle::None;
    float melody = 0.0f;  // 0 none .. 1 a phrase every two bars
    float bells = 0.0f;   // chance of a bell note each bar
    bool brush = false;
};

struct Song {
    std::string name;
    float bpm = 72.0f;
    int beatsPerBar = 4;
    std::vector<int> scale;  // pitch classes the melody uses (0 = C)
    std::vector<Section> sections;
    std::vector<int> form;  // sections by index, in the order they play, then again
    std::uint32_t seed = 1;

    // The sound of the parts.
    float padCutoffHz = 1400.0f;  // how bright the pad is
    float swing = 0.0f;           // 0 straight .. 0.3 lilting eighths
    float reverb = 0.35f;         // how much of the room is heard
    float level = 1.0f;           // the whole piece

    // Seconds in one bar.
    float barSeconds() const { return 60.0f / bpm * static_cast<float>(beatsPerBar); }
    // Bars in one pass through the form.
    int barsPerPass() const {
        int n = 0;
        for (int s : form) n += static_cast<int>(sections[static_cast<size_t>(s)].bars.size());
        return n;
    }
};
