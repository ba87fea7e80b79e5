/*
 * Polls the Maze each frame and turns changes into sounds. Jingles and the hurt thud fire on a
 * change since the last frame, while the heartbeat loop is steered continuously from the current
 * health. The previous panel and health states are kept here, so they must be stored after the
 * comparisons.
 */
#include "level/LevelSounds.h"

#include <algorithm>

#include "level/Maze.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void LevelSounds::start() {
    if (Maze* m = gameObject().getComponent<Maze>()) maze_ = Ref<Maze>(*m);
}

float LevelSounds::heartbeatVolume(float healthShare) const {
    if (healthShare >= heartbeatBelow || heartbeatBelow <= 0.0f) return 0.0f;
    float t = 1.0f - std::max(healthShare, 0.0f) / heartbeatBelow;
    // The volume starts at 0.35 just under the threshold instead of creeping up from silence;
    // halfway down, at a share of 0.175 by default, it is 0.675 and the pitch 1.2.
    return 0.35f + 0.65f * t;
}

float LevelSounds::heartbeatPitch(float healthShare) const {
    if (heartbeatBelow <= 0.0f) return 1.0f;
    float t = 1.0f - std::clamp(healthShare / heartbeatBelow, 0.0f, 1.0f);
    return 1.0f + 0.4f * t;
}

void LevelSounds::play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

// A jingle over the music, which steps back for it (and stays back until the next scene).
void LevelSounds::cue(const Ref<AudioSource>& source) {
    play(source);
    if (Audio* a = Audio::current()) a->setBedVolume(Bus::Music, musicUnderCues, 0.4f);
}

void LevelSounds::update() {
    Maze* maze = maze_.get();
    if (!maze) return;
    auto shown = [](const Ref<GameObject>& panel) {
        const GameObject* p = panel.get();
        return p && p->activeInHierarchy();
    };
    // The last level's win shows the finish panel instead of the win panel.
    bool wonNow = shown(maze->PanelWin) || shown(maze->PanelFinishGame);
    bool lostNow = shown(maze->PanelLose);
    // Only the frame a panel appears plays the jingle; one that stays open doesn't repeat it.
    if (wonNow && !won_) cue(winSound);
    if (lostNow && !lost_) cue(loseSound);
    won_ = wonNow;
    lost_ = lostNow;

    // A blow, not the clock running out (which also takes the health to 0).
    bool struck = lastHealth_ >= 0.0f && maze->health < lastHealth_ && maze->timePlay > 0.0f;
    // A blow inside the interval is dropped, not delayed. The far negative start of lastHurt_ lets
    // the first one sound.
    if (struck && Audio::clock() - lastHurt_ >= hurtEverySeconds) {
        play(hurtSound);
        lastHurt_ = Audio::clock();
    }
    lastHealth_ = maze->health;
    followHeart(*maze);
}

void LevelSounds::followHeart(const Maze& maze) {
    AudioSource* heart = heartbeat.get();
    if (!heart) return;
    float full = maze.fullHealth();
    float share = full > 0.0f ? maze.health / full : 1.0f;
    float volume = maze.PlayingGame && maze.health > 0.0f ? heartbeatVolume(share) : 0.0f;
    // Zero volume means no heartbeat is due, whether from enough health, death or the level not
    // being in play.
    if (volume <= 0.0f) {
        if (heart->isPlaying()) heart->stop();
        return;
    }
    heart->volume = volume;
    heart->pitch = heartbeatPitch(share);
    // Started only when silent, so the loop isn't asked to start again every frame.
    if (!heart->isPlaying()) heart->play();
}
