#pragma once
// Chimes when the player takes the pickup it sits on. The sound is played as a one-shot, so
// it rings on after the pickup removes itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;

class PickupChime : public Component {
public:
    Ref<AudioSource> chime;

    void onTriggerEnter(Collider& other) override;
};
