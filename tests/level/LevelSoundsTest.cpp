#include "level/LevelSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "level/Maze.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "player/SimpleCharacterControl.h"
#include "tests/support/GameRun.h"
#include "tests/support/SoundMeasures.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
// The game's maze level at level 1, in play (the preview skipped).
struct Played {
    GameRun game;
    Maze* maze = nullptr;
    LevelSounds* cues = nullptr;
    Played() {
        Prefs::setInt(savekey::kLevelnow, 1);
        game.open(scene::kMazeLevel, 3);
        game.frames(1);
        maze = game.scene().findObjectOfType<Maze>();
        cues = game.scene().findObjectOfType<LevelSounds>();
        maze->clickPlayminiMap();
        game.frames(1);
    }
    float musicLevel(float seconds) {
        return soundcheck::level(soundcheck::render(game.runtime().audio().mixer(), seconds)).rms;
    }
};
}  // namespace

// A blow to the player thuds; below a third of full health a heartbeat comes in, louder
// and quicker as health falls, and goes when health is back.
TEST(LevelSounds, HurtThudsAndLowHealthBeatsTheHeart) {
    Played p;
    ASSERT_TRUE(p.maze && p.cues);
    AudioSource& hurt = *p.cues->hurtSound;
    AudioSource& heart = *p.cues->heartbeat;
    const float full = p.maze->fullHealth();
    EXPECT_FALSE(hurt.isPlaying());
    EXPECT_FALSE(heart.isPlaying());

    p.maze->health = 0.8f * full;
    p.game.frames(1);
    EXPECT_TRUE(hurt.isPlaying());
    EXPECT_FALSE(heart.isPlaying());

    p.maze->health = 0.25f * full;
    p.game.frames(1);
    ASSERT_TRUE(heart.isPlaying());
    float lowVolume = heart.volume, lowPitch = heart.pitch;
    EXPECT_GT(lowPitch, 1.0f);
    p.maze->health = 0.05f * full;
    p.game.frames(1);
    EXPECT_TRUE(heart.isPlaying());
    EXPECT_GT(heart.volume, lowVolume);
    EXPECT_GT(heart.pitch, lowPitch);

    p.maze->health = 0.9f * full;  // a health pickup
    p.game.frames(1);
    EXPECT_FALSE(heart.isPlaying());
}

// Winning plays the jingle and the music steps back under it.
TEST(LevelSounds, AWinPlaysTheJingleOverQuieterMusic) {
    Played p;
    Audio& audio = p.game.runtime().audio();
    audio.mixer().setBusVolume(Bus::Effects, 0.0f);  // the music alone is measured
    p.musicLevel(2.5f);                              // past its fade-in
    float before = p.musicLevel(2.0f);
    p.game.scene().findObjectOfType<SimpleCharacterControl>()->winPanel = true;
    p.game.frames(2);
    ASSERT_TRUE(p.maze->PanelWin->activeSelf());
    EXPECT_TRUE(p.cues->winSound->isPlaying());
    EXPECT_FALSE(p.cues->loseSound->isPlaying());
    p.musicLevel(1.0f);
    float after = p.musicLevel(2.0f);
    EXPECT_LT(soundcheck::decibels(after), soundcheck::decibels(before) - 6.0f);
}

// Running out of time plays the sting (and no thud: no one struck the player); the
// heartbeat stops with play.
TEST(LevelSounds, ALossPlaysTheStingAndStopsTheHeart) {
    Played p;
    p.maze->health = 0.1f * p.maze->fullHealth();
    p.game.frames(1);
    ASSERT_TRUE(p.cues->heartbeat->isPlaying());
    // The blow's thud plays out (in real time, as sounds do).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (p.cues->hurtSound->isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(p.cues->hurtSound->isPlaying());
    p.maze->timePlay = 0.0f;
    p.game.frames(2);
    ASSERT_TRUE(p.maze->PanelLose->activeSelf());
    EXPECT_TRUE(p.cues->loseSound->isPlaying());
    EXPECT_FALSE(p.cues->hurtSound->isPlaying());
    EXPECT_FALSE(p.cues->heartbeat->isPlaying());
}
