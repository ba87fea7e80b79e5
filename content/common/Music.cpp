/*
 * Writes two songs as data, sections of chords with a form that orders them, and places the
 * objects that play them in a scene. addMenuMusic and addMazeSound both go through bed(), which
 * stores a maker rather than a stream; the maker, given a rate, wraps the song or the air's
 * settings in a new stream. The songs are built once and shared as const, while the air's settings
 * are made afresh for each stream.
 */
#include "content/common/Music.h"

#include "platform/audio/BackgroundSound.h"
#include "platform/audio/music/AmbienceStream.h"
#include "platform/audio/music/MusicStream.h"
#include "platform/core/Scene.h"

namespace music {
namespace {
// Pitch classes (0 = C) and chords: the bass note and the chord's tones above it.
const std::vector<int> kFMajor{5, 7, 9, 10, 0, 2, 4};
const std::vector<int> kAMinor{9, 11, 0, 2, 4, 5, 7};
// Semitones above the bass: kMaj7 on 41 (an F, since 41 mod 12 is 5) gives 41, 45, 48 and 52, or
// F, A, C and E.
constexpr int kMaj7[] = {0, 4, 7, 11}, kMin7[] = {0, 3, 7, 10}, kSix[] = {0, 4, 7, 9},
              kSus7[] = {0, 5, 7, 10}, kMin9[] = {0, 3, 7, 10, 14};

// N is deduced from the array, so chords of four and five tones share this function; a plain
// pointer would not match, as it has lost its length.
template <size_t N>
Chord chord(int bass, const int (&tones)[N]) {
    return Chord{bass, std::vector<int>(tones, tones + N)};
}

// Asking for the brush means giving the bells too, as the menu's fourth section does with 0.0f.
Section section(std::vector<Chord> bars, BassStyle bass, ArpStyle arp, float melody,
                float bells = 0.0f, bool brush = false) {
    Section s;
    s.bars = std::move(bars);
    s.bass = bass;
    s.arp = arp;
    s.melody = melody;
    s.bells = bells;
    s.brush = brush;
    return s;
}

// A theme's name serves its song, its scene object and its sound alike.
constexpr const char* kMenuTheme = "menuTheme";
constexpr const char* kMazeTheme = "mazeTheme";
constexpr const char* kMazeAir = "mazeAir";
// How loud each bed plays on its bus.
constexpr float kMenuMusicVolume = 1.0f;
constexpr float kMazeMusicVolume = 0.75f;
constexpr float kMazeAirVolume = 1.0f;

// The maker is only stored here; no stream is made until the component calls it.
BackgroundSound& bed(Scene& scene, const char* name, Bus bus, float volume,
                     Audio::StreamMaker make) {
    GameObject& object = scene.createObject(std::string(name));
    auto& sound = object.addComponent<BackgroundSound>();
    sound.bus = bus;
    sound.name = name;
    sound.volume = volume;
    sound.make = std::move(make);
    return sound;
}
}  // namespace

// F major at a walking pace: warm seventh chords, the melody coming in on the second
// section, a livelier middle with a walking bass and brushes, a quiet stretch of bells.
std::shared_ptr<const Song> menuTheme() {
    static const std::shared_ptr<const Song> song = [] {
        Chord F = chord(41, kMaj7), Am = chord(45, kMin7), Bb = chord(46, kMaj7),
              C = chord(48, kSix), Dm = chord(38, kMin7), Gm = chord(43, kMin7),
              Csus = chord(48, kSus7);
        // Sections take their chords by value, so one progression can serve several of them: verse
        // is used three times, each with a different accompaniment.
        std::vector<Chord> verse{F, Am, Bb, C, Dm, Bb, Gm, Csus};
        std::vector<Chord> bridge{Bb, C, Am, Dm, Gm, Am, Bb, Csus};
        std::vector<Chord> rest{Dm, Dm, Bb, Bb, Gm, Gm, Csus, C};
        auto s = std::make_shared<Song>();
        s->name = kMenuTheme;
        s->bpm = 76.0f;
        s->scale = kFMajor;
        s->sections = {section(verse, BassStyle::Whole, ArpStyle::Sparse, 0.0f),
                       section(verse, BassStyle::Halves, ArpStyle::Eighths, 0.9f),
                       section(bridge, BassStyle::Walking, ArpStyle::Broken, 1.0f, 0.4f, true),
                       section(verse, BassStyle::Halves, ArpStyle::Sixteenths, 0.8f, 0.0f, true),
                       section(rest, BassStyle::Whole, ArpStyle::None, 0.4f, 0.7f)};
        // Indices into the sections above, so each must stay below 5, and inserting a section
        // shifts the ones after it. Seven entries of eight chords make 56 chords in a pass.
        s->form = {0, 1, 2, 3, 4, 2, 1};
        s->seed = 11;
        s->padCutoffHz = 1600.0f;
        s->reverb = 0.4f;
        return std::shared_ptr<const Song>(s);
    }();
    return song;
}

// A minor, slow: long chords in the dark, a plucked figure now and then, a melody that comes
// and goes, one strange chord in the middle section.
std::shared_ptr<const Song> mazeTheme() {
    static const std::shared_ptr<const Song> song = [] {
        Chord Am = chord(45, kMin9), F = chord(41, kMaj7), Dm = chord(38, kMin9),
              Em = chord(40, kMin7), G = chord(43, kSix), Bb = chord(46, kMaj7),
              Esus = chord(40, kSus7);
        auto s = std::make_shared<Song>();
        s->name = kMazeTheme;
        s->bpm = 62.0f;
        s->scale = kAMinor;
        // The second and fourth sections share their chords and differ in the plucked figure and
        // the melody's level. The strange chord is the Bb in the third: its root, 46 mod 12 = 10,
        // is not in kAMinor.
        s->sections = {
            section({Am, Am, F, F, Dm, Dm, Esus, Em}, BassStyle::Whole, ArpStyle::None, 0.0f,
                    0.35f),
            section({Am, F, Dm, Em, Am, F, G, Esus}, BassStyle::Whole, ArpStyle::Sparse, 0.5f),
            section({F, G, Em, Am, Dm, F, Bb, Esus}, BassStyle::Halves, ArpStyle::Eighths, 0.7f,
                    0.3f),
            section({Am, F, Dm, Em, Am, F, G, Esus}, BassStyle::Whole, ArpStyle::Broken, 0.6f)};
        s->form = {0, 1, 2, 3, 1, 2, 0};
        s->seed = 23;
        s->padCutoffHz = 950.0f;
        s->reverb = 0.5f;
        s->level = 0.9f;
        return std::shared_ptr<const Song>(s);
    }();
    return song;
}

// The drone's 55 Hz is an A, the keynote of the maze's theme, so the two should change key
// together. Six drops a minute average one every ten seconds.
Ambience mazeAir() {
    Ambience a;
    a.droneHz = 55.0f;
    a.droneLevel = 0.018f;
    a.windLevel = 0.06f;
    a.windHz = 300.0f;
    a.dropsPerMinute = 6.0f;
    a.dropLevel = 0.05f;
    a.seed = 5;
    return a;
}

BackgroundSound& addMenuMusic(Scene& scene) {
    return bed(scene, kMenuTheme, Bus::Music, kMenuMusicVolume,
               [](int rate) { return std::make_shared<MusicStream>(menuTheme(), rate); });
}

void addMazeSound(Scene& scene) {
    bed(scene, kMazeTheme, Bus::Music, kMazeMusicVolume,
        [](int rate) { return std::make_shared<MusicStream>(mazeTheme(), rate); });
    bed(scene, kMazeAir, Bus::Effects, kMazeAirVolume,
        [](int rate) { return std::make_shared<AmbienceStream>(mazeAir(), rate); });
}
}  // namespace music
