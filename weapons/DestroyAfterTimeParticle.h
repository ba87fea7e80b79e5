#pragma once
// Removes its object timeToDestroy scaled seconds after the component starts: what muzzle
// flashes and short-lived effects carry (the guns never remove them themselves).
#include "platform/core/Component.h"

class DestroyAfterTimeParticle : public Component {
public:
    float timeToDestroy = 0.8f;  // seconds

    void start() override { destroy(gameObject(), timeToDestroy); }
};
