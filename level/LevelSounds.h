#pragma once
// The level's sound cues, beside the Maze on its object: a jingle when the level is won (the
// win panel or, after the last level, the finish panel shows) and
// a falling sting when it is lost (the music dips under both), a thud each time the player
// is hurt, and a heartbeat that comes in while the player's health is low in play, louder
// and quicker the lower it falls. It only listens to the level; it changes nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class Maze;

class LevelSounds : public Component {
public:
    Ref<AudioSource> winSound, loseSound, hurtSound;
    Ref<AudioSource> heartbeat;      // a loop
    float heartbeatBelow = 0.35f;    // of full health
    float musicUnderCues = 0.3f;     // the music's volume while a jingle plays and after
    float hurtEverySeconds = 0.25f;  // at most one thud in this time

    void start() override;
    void update() override;

    // How the heartbeat sounds at a share of full health: 0 volume at heartbeatBelow and
    // above, rising to 1 at none; pitch (and pace) 1 rising to 1.4.
    float heartbeatVolume(float healthShare) const;
    float heartbeatPitch(float healthShare) const;

private:
    void play(const Ref<AudioSource>& source);
    void cue(const Ref<AudioSource>& source);
    void followHeart(const Maze& maze);

    Ref<Maze> maze_;
    bool won_ = false, lost_ = false;
    float lastHealth_ = -1.0f;
    double lastHurt_ = -1e9;
};
