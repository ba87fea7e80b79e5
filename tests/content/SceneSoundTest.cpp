#include <gtest/gtest.h>

#include <functional>

#include "enemies/EnemyControl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Transform.h"
#include "platform/store/Prefs.h"
#include "progress/SoundSettings.h"
#include "tests/support/GameRun.h"
#include "tests/support/SoundMeasures.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
struct Ears {
    float left, right;
};
// What the audio device would play over the next `seconds`, ear by ear (RMS).
Ears listen(Audio& audio, float seconds) {
    auto sound = soundcheck::render(audio.mixer(), seconds);
    return {soundcheck::level(soundcheck::channel(sound, 2, 0)).rms,
            soundcheck::level(soundcheck::channel(sound, 2, 1)).rms};
}
}  // namespace

// Each screen has its music: the menu's theme plays on the menu and carries on, unbroken,
// into the level select; the maze brings its own theme and its air, and going back to the
// menu brings the menu's theme back and lets the air fade away.
TEST(SceneSound, EachSceneHasItsMusicAndTheMazeItsAir) {
    GameRun game;
    Audio& audio = game.runtime().audio();  // silent: the test mixes as the device would
    game.open(scene::kMenuScreen, 1);
    ASSERT_EQ(audio.bedName(Bus::Music), "menuTheme");
    Mixer::VoiceId menuMusic = audio.bedVoice(Bus::Music);
    Ears menu = listen(audio, 4.0f);
    EXPECT_GT(menu.left, 0.01f);
    EXPECT_GT(menu.right, 0.01f);

    game.open(scene::kSelectLevel, 1);
    EXPECT_EQ(audio.bedVoice(Bus::Music), menuMusic);
    EXPECT_TRUE(audio.mixer().isActive(menuMusic));

    Prefs::setInt(savekey::kLevelnow, 1);
    game.open(scene::kMazeLevel, 1);
    EXPECT_EQ(audio.bedName(Bus::Music), "mazeTheme");
    EXPECT_EQ(audio.bedName(Bus::Effects), "mazeAir");
    EXPECT_FALSE(audio.mixer().isActive(menuMusic));
    Mixer::VoiceId air = audio.bedVoice(Bus::Effects);
    audio.mixer().setBusVolume(Bus::Music, 0.0f);  // the air alone
    listen(audio, 2.5f);                           // past the cross-fade
    Ears alone = listen(audio, 2.0f);
    EXPECT_GT(alone.left, 0.003f);
    audio.mixer().setBusVolume(Bus::Music, 1.0f);

    game.open(scene::kMenuScreen, 1);
    EXPECT_EQ(audio.bedName(Bus::Music), "menuTheme");
    EXPECT_EQ(audio.bedVoice(Bus::Effects), 0u);
    EXPECT_FALSE(audio.mixer().isActive(air));
}

// In the maze the camera hears: a monster's strike off to the camera's right is louder in the
// right ear, and one far down the corridors is not heard at all.
TEST(SceneSound, MonstersAreHeardFromWhereTheyAre) {
    GameRun game;
    Audio& audio = game.runtime().audio();
    Prefs::setInt(savekey::kLevelnow, 1);
    game.open(scene::kMazeLevel, 1);
    game.frames(2);
    audio.mixer().setBusVolume(Bus::Music, 0.0f);
    audio.setBedVolume(Bus::Effects, 0.0f, 0.0f);
    auto monsters = game.scene().findObjectsOfType<EnemyControl>();
    ASSERT_FALSE(monsters.empty());
    EnemyControl& monster = *monsters.front();
    ASSERT_TRUE(monster.enemyATsound);
    ASSERT_TRUE(audio.listener());
    const ListenerPose ear = *audio.listener();

    const struct {
        const char* where;
        glm::vec3 at;
        bool heard, louderRight;
    } cases[] = {{"to the right", ear.position + 5.0f * ear.right + 2.0f * ear.forward, true, true},
                 {"to the left", ear.position - 5.0f * ear.right + 2.0f * ear.forward, true, false},
                 {"far away", ear.position + 80.0f * ear.forward, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        monster.transform().setPosition(c.at);
        listen(audio, 2.0f);  // what was sounding (the level's first sounds) dies away
        monster.enemyATsound->play();
        Ears heard = listen(audio, 0.3f);
        if (!c.heard) {
            EXPECT_LT(heard.left + heard.right, 1e-4f);
            continue;
        }
        EXPECT_GT(heard.left + heard.right, 0.01f);
        if (c.louderRight) {
            EXPECT_GT(heard.right, 1.5f * heard.left);
        } else {
            EXPECT_GT(heard.left, 1.5f * heard.right);
        }
    }
}

// The sound settings live in the save: a fresh profile plays music and effects at their
// defaults; saved volumes and the mute reach the buses at the next frame (however they were
// written), and a run that opens the save again starts with them.
TEST(SceneSound, SavedVolumesAndMuteReachTheBuses) {
    GameRun game;
    Audio& audio = game.runtime().audio();
    ASSERT_FALSE(Prefs::hasKey(savekey::kMusicvolume));
    game.open(scene::kMenuScreen, 1);
    EXPECT_FLOAT_EQ(audio.mixer().busVolume(Bus::Music), SoundSettings::kDefaultMusic);
    EXPECT_FLOAT_EQ(audio.mixer().busVolume(Bus::Effects), SoundSettings::kDefaultEffects);
    EXPECT_FALSE(audio.mixer().muted());
    listen(audio, 2.5f);
    EXPECT_GT(listen(audio, 1.0f).left, 0.005f);

    const struct {
        const char* what;
        std::function<void()> write;
        float music, effects;
        bool muted;
    } cases[] = {
        {"music down", [] { SoundSettings::setMusicVolume(0.2f); }, 0.2f, 1.0f, false},
        {"effects off", [] { SoundSettings::setEffectsVolume(0.0f); }, 0.2f, 0.0f, false},
        {"out of range", [] { Prefs::setFloat(savekey::kMusicvolume, 7.0f); }, 1.0f, 0.0f, false},
        {"muted", [] { SoundSettings::setMuted(true); }, 1.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        game.frames(1);
        EXPECT_FLOAT_EQ(audio.mixer().busVolume(Bus::Music), c.music);
        EXPECT_FLOAT_EQ(audio.mixer().busVolume(Bus::Effects), c.effects);
        EXPECT_EQ(audio.mixer().muted(), c.muted);
    }
    listen(audio, 0.2f);
    EXPECT_EQ(listen(audio, 0.5f).left, 0.0f);  // muted: silence, after a glide down
    game.store().commit();

    Store again(game.store().path());
    Prefs::setStore(&again);
    EXPECT_FLOAT_EQ(SoundSettings::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundSettings::effectsVolume(), 0.0f);
    EXPECT_TRUE(SoundSettings::muted());
    Prefs::setStore(&game.store());
}

// At full volume the maze's music and air with a volley of the loudest effects at the ear
// (shots, blasts, strikes, the hurt thud, the win jingle) stay under the ceiling in both ears,
// and the music alone is not pushed into the limiter; muted, both ears fall silent.
TEST(SceneSound, FullVolumeWithAVolleyOfEffectsNeverClipsAndMuteSilences) {
    GameRun game;
    Audio& audio = game.runtime().audio();
    SoundSettings::setMusicVolume(1.0f);
    SoundSettings::setEffectsVolume(1.0f);
    Prefs::setInt(savekey::kLevelnow, 1);
    game.open(scene::kMazeLevel, 1);
    game.frames(2);
    ASSERT_TRUE(audio.listener());
    const glm::vec3 ear = audio.listener()->position;
    listen(audio, 2.5f);  // past the beds' cross-fade
    soundcheck::Level beds = soundcheck::level(soundcheck::render(audio.mixer(), 4.0f));
    EXPECT_GT(beds.rms, 0.02f);
    EXPECT_LT(beds.peak, 0.5f * Limiter::kCeiling);  // well clear of the limiter

    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"explosion", "launcherShot", "rifleShot", "pistolShot",
                                 "monsterStrike", "monsterDeath", "hurt"})
            Audio::playAt(SoundBank::get(name), ear);
    }
    Audio::playOnce(SoundBank::get("winJingle"));
    auto volley = soundcheck::render(audio.mixer(), 1.0f);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch == 0 ? "left" : "right");
        soundcheck::Level l = soundcheck::level(soundcheck::channel(volley, 2, ch));
        EXPECT_GT(l.rms, 2.0f * beds.rms);
        EXPECT_LE(l.peak, Limiter::kCeiling + 1e-6f);
    }

    SoundSettings::setMuted(true);
    game.frames(1);
    listen(audio, 0.2f);  // the glide down
    Ears muted = listen(audio, 0.5f);
    EXPECT_EQ(muted.left, 0.0f);
    EXPECT_EQ(muted.right, 0.0f);
}
