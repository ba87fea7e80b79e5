#pragma once
// Plays a footstep now and then while the maze character walks: faster steps at full
// speed, none while it stands or turns on the spot.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class SimpleCharacterControl;

class Footsteps : public Component {
public:
    Ref<AudioSource> step;        // a source with the footstep clip
    float strideSeconds = 0.42f;  // between steps at full speed
    float minimumInput = 0.15f;   // smoothed forward input below this is standing

    void start() override;
    void update() override;
    int stepsTaken() const { return steps_; }

private:
    Ref<SimpleCharacterControl> character_;
    float untilNext_ = 0.0f;
    int steps_ = 0;
};
