#pragma once
// Feeds the on-screen joystick into the maze character every frame and plays the arrival
// sound when the character enters a trigger tagged "gift".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class Joystick;
class SimpleCharacterControl;

class Third3dcontrol : public Component {
public:
    Ref<Joystick> LeftJoystick;
    Ref<AudioSource> music;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    Ref<SimpleCharacterControl> control;
};
