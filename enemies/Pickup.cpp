/*
 * Tests the tag of the entering collider's own object, not its parent's.
 */
#include "enemies/Pickup.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "vocab/Tags.h"

void Pickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == tag::kPlayer) take();
}
