#include "enemies/PickupChime.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void PickupChime::onTriggerEnter(Collider& other) {
    AudioSource* source = chime.get();
    if (source && other.gameObject().tag() == "Player") source->playOneShot(source->clip);
}
