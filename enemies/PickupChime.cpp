/*
 * Plays the source's own clip for the player alone, and stays silent when no source is set.
 */
#include "enemies/PickupChime.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "vocab/Tags.h"

void PickupChime::onTriggerEnter(Collider& other) {
    AudioSource* source = chime.get();
    if (source && other.gameObject().tag() == tag::kPlayer) source->playOneShot(source->clip);
}
