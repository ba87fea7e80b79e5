#include "enemies/Pickup.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Pickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player") take();
}
